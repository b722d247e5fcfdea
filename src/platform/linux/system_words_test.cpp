// The Linux build's words name Linux and the sources it really reads, never a Windows one.
#include "platform/system_words.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

TEST(SystemWordsLinux, NameLinuxAndNoWindowsSource) {
  const SystemWords& words = system_words();
  EXPECT_EQ(words.system, "Linux");
  EXPECT_EQ(words.ownProcess, "orvane");  // the executable's name, as the process list shows it
  const std::string_view sentences[] = {words.powerStatusSource, words.powerStatusApi,
                                        words.cpuTemperatureUnavailable, words.fanUnavailable,
                                        words.antivirusUnknown, words.securityCheck, words.firewallCheck,
                                        words.updateCheck};
  for (const std::string_view text : sentences) {
    EXPECT_FALSE(text.empty());
    for (const char* foreign : {"Windows", "registry", "PowerShell", "CIM", "Security Center", "GetSystemPowerStatus"}) {
      EXPECT_EQ(text.find(foreign), std::string_view::npos) << text;
    }
  }
}

}  // namespace
}  // namespace orvane
