#pragma once

#include <string_view>

namespace orvane {

// The words Orvane's sentences use for the system it runs on and for the sources it read, so
// shared code keeps one sentence with a slot and each build names what is true of it.
struct SystemWords {
  std::string_view system;             // the operating system's own name
  std::string_view ownProcess;         // the name this system lists Orvane's own process by
  std::string_view powerStatusSource;  // where the battery record was read from
  std::string_view powerStatusApi;     // that source, named when it could not be read
  std::string_view securityCheck;  // the checks' names in warning titles
  std::string_view firewallCheck;
  std::string_view updateCheck;
  // Whole sentences where the two systems have no common wording.
  std::string_view cpuTemperatureUnavailable;
  std::string_view fanUnavailable;
  std::string_view antivirusUnknown;
};

const SystemWords& system_words();

}  // namespace orvane
