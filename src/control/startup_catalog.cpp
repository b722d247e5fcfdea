/*
 * Recognises well-known startup programs by plain substring search over a fixed table of texts
 * meant for the user. A caller first builds a lower-cased match text from an entry's name and
 * command with catalog_match_text, then hands it to find_catalog_row, which walks the table from
 * the top. The search folds no case itself, so text that skipped the first step can miss. The
 * table is static and constant, so returned rows and views stay valid for the whole run.
 */
#include "control/startup_catalog.h"

#include <array>

namespace orvane {

namespace {

// Order decides when several fragments occur in one text, as the first hit wins. Fragments must be
// lower-case, since they are compared with lowered text. The array size must equal the number of
// rows: a spare row would have an empty fragment, which find() reports in every text.
constexpr std::array<CatalogRow, 17> kCatalog = {{
    {"onedrive", "Microsoft Corporation", "medium", "Keeps your files synced to the cloud. Only disable this if you don't use OneDrive — otherwise your files stop syncing until you open it manually."},
    {"teams", "Microsoft Corporation", "high", "Work chat app. It loads a lot in the background at startup. Safe to disable if you don't need Teams the moment you sign in."},
    {"discord", "Discord Inc.", "high", "Chat app for communities and gaming. Starting with Windows keeps you online immediately but slows down boot. Safe to disable."},
    {"steam", "Valve Corporation", "high", "Game launcher. It checks for game updates at every sign-in. Safe to disable — your games still work, Steam just won't open automatically."},
    {"epicgameslauncher", "Epic Games", "medium", "Game launcher for the Epic Games Store. Safe to disable — open it yourself when you want to play."},
    {"spotify", "Spotify AB", "medium", "Music player. Starting with Windows means it opens faster later, but adds a few seconds to boot. Safe to disable."},
    {"dropbox", "Dropbox, Inc.", "medium", "Cloud file syncing. Disable only if you don't rely on Dropbox keeping files up to date automatically."},
    {"slack", "Slack Technologies", "medium", "Work chat app. Safe to disable if you don't need Slack right at sign-in."},
    {"zoom", "Zoom Communications", "medium", "Video call app. Safe to disable — it opens normally when you join a meeting."},
    {"securityhealth", "Microsoft Corporation", "low", "Windows Security's taskbar icon and alerts. Part of Windows protection — best left enabled."},
    {"nvidia", "NVIDIA Corporation", "low", "Supports your NVIDIA graphics card features. Low impact — best left enabled if you play games."},
    {"nvcontainer", "NVIDIA Corporation", "low", "Supports your NVIDIA graphics card features. Low impact — best left enabled if you play games."},
    {"realtek", "Realtek Semiconductor", "low", "Audio driver helper for your sound hardware. Best left enabled."},
    {"adobe", "Adobe Inc.", "medium", "Adobe background helper/updater. Safe to disable — you can update Adobe apps from inside the apps."},
    {"whatsapp", "Meta Platforms", "medium", "Messaging app. Safe to disable — you'll get messages when you open it."},
    {"telegram", "Telegram FZ-LLC", "low", "Messaging app. Safe to disable — you'll get messages when you open it."},
    {"google drive", "Google LLC", "medium", "Cloud file syncing. Disable only if you don't rely on Google Drive keeping files up to date automatically."},
}};

// Full Unicode lower-casing, as far as matching can tell: the fragments are ASCII, and the
// only characters outside ASCII whose lower-case forms hold ASCII letters are U+0130
// (to "i" and U+0307) and U+212A KELVIN SIGN (to "k"). Every other character stays outside
// ASCII whatever its lower-case form, so it cannot take part in a match.
void append_lowered(std::string& out, std::string_view text) {
  // substr clamps at the end of the text, so a sequence cut off there compares unequal and its
  // bytes are copied unchanged.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (text.substr(i, 2) == "\xC4\xB0") {
      out += "i\xCC\x87";
      // The loop's own ++i steps over the first byte, so only the remaining bytes are skipped
      // here: one for U+0130, two for the Kelvin sign.
      i += 1;
    } else if (text.substr(i, 3) == "\xE2\x84\xAA") {
      out += 'k';
      i += 2;
    } else {
      out += c;
    }
  }
}

}  // namespace

std::span<const CatalogRow> startup_catalog() { return kCatalog; }

std::string catalog_match_text(std::string_view name, std::string_view command) {
  std::string text;
  // The 1 is for the space. The sum is only an estimate, as U+0130 grows from two bytes to three.
  text.reserve(name.size() + 1 + command.size());
  append_lowered(text, name);
  // Without the space, a name ending in "one" and a command starting with "drive" would join into
  // "onedrive".
  text += ' ';
  append_lowered(text, command);
  return text;
}

const CatalogRow* find_catalog_row(std::string_view match_text) {
  // Iterates by reference because the address of the row is returned; a copy would leave the
  // caller with a dangling pointer.
  for (const auto& row : kCatalog) {
    if (match_text.find(row.fragment) != std::string_view::npos) return &row;
  }
  return nullptr;
}

}  // namespace orvane
