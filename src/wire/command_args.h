#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/result.h"

namespace orvane {

// A command's argument object as the page sent it. Decoding never throws: every bad input
// gives the "invalid args" sentence naming the key and the command.
class CommandArgs {
 public:
  // Empty text means no arguments (an empty object).
  static CommandArgs parse(std::string_view json_text);

  Result<std::uint32_t> u32(std::string_view key, std::string_view command) const;
  Result<std::string> string(std::string_view key, std::string_view command) const;
  Result<bool> boolean(std::string_view key, std::string_view command) const;

 private:
  enum class Shape { object, not_object, unreadable };
  // The value at key, or a failure describing why there is none.
  Result<const nlohmann::json*> lookup(std::string_view key, std::string_view command) const;

  nlohmann::json value_;
  Shape shape_ = Shape::object;
};

// How the JSON decoder names a value it did not expect: "integer `-1`", "string \"12\"".
std::string describe_json_value(const nlohmann::json& value);

}  // namespace orvane
