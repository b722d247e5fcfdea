/*
 * Shows the page's alerts and confirmations as GTK message dialogs. The signal handler splits the
 * message, builds the dialog and returns at once, keeping a reference to the script dialog. The
 * response handler later records the answer, closes the script dialog and drops that reference,
 * which lets the page's script go on.
 */
#include "shell/gtk/script_dialog.h"

#include <string>
#include <string_view>

#include "shell/app_identity.h"

namespace orvane {

namespace {

// The page words a question as a first line, a blank line and the consequence.
struct DialogText {
  std::string primary;
  std::string secondary;
};

// Splits at the first blank line only: "End it?\n\nWork is lost." gives "End it?" and "Work is
// lost.", the 2 skipping both newlines. Later blank lines stay in the second part, and without one
// the whole message is the first part.
DialogText split_message(std::string_view message) {
  const auto gap = message.find("\n\n");
  if (gap == std::string_view::npos) return {std::string(message), {}};
  return {std::string(message.substr(0, gap)), std::string(message.substr(gap + 2))};
}

void on_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* script = static_cast<WebKitScriptDialog*>(data);
  if (webkit_script_dialog_get_dialog_type(script) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
    // Only OK confirms. Cancel, Escape and closing the dialog all arrive as other responses and
    // count as no. This must be set before the close below, which sends the answer.
    webkit_script_dialog_confirm_set_confirmed(script, response == GTK_RESPONSE_OK);
  }
  webkit_script_dialog_close(script);
  // Releases the reference taken when the signal was connected.
  webkit_script_dialog_unref(script);
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* script, gpointer window) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(script);
  // FALSE passes the other kinds on to WebKit's default handling.
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT && type != WEBKIT_SCRIPT_DIALOG_CONFIRM) return FALSE;
  const DialogText text = split_message(webkit_script_dialog_get_message(script));
  const bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  const auto flags = static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT);
  // The page's text goes through "%s", because a percent sign in it would otherwise be read as a
  // format directive.
  GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(window), flags, confirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_NONE, "%s", text.primary.c_str());
  if (!text.secondary.empty()) {
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", text.secondary.c_str());
  }
  gtk_window_set_title(GTK_WINDOW(dialog), std::string(kProductName).c_str());
  if (confirm) {
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_OK, nullptr);
    // A slip of the Enter key must not end a process.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  }
  // Answered when the user responds; the page's script waits until then.
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), webkit_script_dialog_ref(script));
  // Shown without a nested loop, so the main loop keeps running while the question is open.
  gtk_widget_show(dialog);
  return TRUE;
}

}  // namespace

// The window is passed as a bare pointer and becomes the parent of each dialog, so it must still
// exist whenever the page opens one.
void use_own_script_dialogs(WebKitWebView* view, GtkWindow* window) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), window);
}

}  // namespace orvane
