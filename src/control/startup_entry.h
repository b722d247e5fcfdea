#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "control/startup_app.h"

namespace orvane {

// The program a startup command runs: the quoted part of a quoted command, else up to the
// first ".exe" (any letter case), else the first word.
std::string_view startup_program_path(std::string_view command);

// The name of the folder holding the program, or "Unknown publisher".
std::string publisher_from_path(std::string_view program_path);

// What an entry the catalog does not know says about itself.
std::string default_startup_explanation(std::string_view program_path);

// An entry is switched off when its StartupApproved value's first byte is odd; a missing
// value reads as empty.
bool approved_value_disables(std::span<const std::uint8_t> approved);

// One entry of a source: prefix ("hkcu", "hklm", "hklm32"), Run value name and command.
StartupApp startup_entry(std::string_view prefix, std::string_view name, std::string_view command, bool enabled);

}  // namespace orvane
