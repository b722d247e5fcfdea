/*
 * Runs find_webview_runtimes over an in-memory registry, so the results do not depend on what the
 * machine has installed. The first test covers the paths built and their order, the second the
 * keys that must add nothing.
 */
#include "shell/webview_runtime.h"

#include <gtest/gtest.h>

#include "platform/memory_registry.h"

namespace orvane {
namespace {

constexpr auto kMachine = RegistryRoot::local_machine;
constexpr auto kUser = RegistryRoot::current_user;

TEST(WebViewRuntime, PerMachineInstallComesFirstThenPerUser) {
  MemoryRegistry memory;
  // The per-user key is written first and the per-machine key later, so the order checked below
  // cannot come from the order of writing.
  memory.put_text(kUser, kWebViewClientsPerUser, u"pv", u"131.0.2903.99");
  memory.put_text(kUser, kWebViewClientsPerUser, u"location", u"C:\\Users\\ann\\AppData\\Local\\Microsoft\\EdgeWebView\\Application");
  EXPECT_EQ(find_webview_runtimes(memory.registry()),
            std::vector<std::string>{"C:\\Users\\ann\\AppData\\Local\\Microsoft\\EdgeWebView\\Application\\"
                                     "131.0.2903.99\\EBWebView\\x64\\EmbeddedBrowserWebView.dll"});
  memory.put_text(kMachine, kWebViewClientsPerMachine, u"pv", u"130.0.1.2");
  // This folder ends in a backslash and the per-user one does not; both must give a single
  // separator before the version.
  memory.put_text(kMachine, kWebViewClientsPerMachine, u"location", u"C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\");
  const auto found = find_webview_runtimes(memory.registry());
  // ASSERT leaves the test here on a wrong size, because found[0] must not be read from an empty
  // list.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], "C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\130.0.1.2\\EBWebView\\x64\\EmbeddedBrowserWebView.dll");
}

TEST(WebViewRuntime, KeysThatDoNotNameAnInstalledRuntimeAreSkipped) {
  // Each row spoils one value and keeps the other valid, so the refusal is due to that value
  // alone. The versions holding backslashes and double dots would lead out of the install folder
  // if they were joined as they stand.
  const struct {
    std::u16string_view version;
    std::u16string_view location;
  } cases[] = {
      {u"0.0.0.0", u"C:\\EdgeWebView"},  // left behind by an uninstall
      {u"", u"C:\\EdgeWebView"},
      {u"131.0.2903", u"C:\\EdgeWebView"},
      {u"131.0.2903.99.1", u"C:\\EdgeWebView"},
      {u"..\\..\\Temp\\x.1.2.3", u"C:\\EdgeWebView"},
      {u"131.0.2903.99\\..\\..", u"C:\\EdgeWebView"},
      {u"1..2.3", u"C:\\EdgeWebView"},
      {u"1234567890.0.0.1", u"C:\\EdgeWebView"},
      {u"131.0.2903.99", u""},
      {u"131.0.2903.99", u"EdgeWebView"},
      {u"131.0.2903.99", u"\\EdgeWebView"},
  };
  for (const auto& c : cases) {
    // A new registry for each row keeps the values of one case from reaching the next.
    MemoryRegistry memory;
    memory.put_text(kUser, kWebViewClientsPerUser, u"pv", c.version);
    memory.put_text(kUser, kWebViewClientsPerUser, u"location", c.location);
    EXPECT_TRUE(find_webview_runtimes(memory.registry()).empty())
        << std::string(c.version.begin(), c.version.end()) << " in " << std::string(c.location.begin(), c.location.end());
  }
  MemoryRegistry memory;
  // A pv of another registry type than text counts as no version, even beside a valid folder.
  memory.put_value(kUser, kWebViewClientsPerUser, u"pv", kRegDword, {1, 0, 0, 0});
  memory.put_text(kUser, kWebViewClientsPerUser, u"location", u"C:\\EdgeWebView");
  EXPECT_TRUE(find_webview_runtimes(memory.registry()).empty());
  memory.put_text(kMachine, kWebViewClientsPerMachine, u"pv", u"131.0.2903.99");
  memory.refuse(kMachine, kWebViewClientsPerMachine, RegistryRefusal::any_open, kErrorAccessDenied);
  // The per-user key still holds its DWORD here, so it adds nothing to this result either.
  EXPECT_TRUE(find_webview_runtimes(memory.registry()).empty());
}

}  // namespace
}  // namespace orvane
