/*
 * Decodes a command's arguments from JSON text and turns each problem into a sentence instead of
 * an exception. parse records whether the text was an object, some other value or unreadable, and
 * reports nothing itself. The typed getters go through lookup, which raises that recorded problem
 * or a missing key first, and then check the type of the value they were given. A bad document
 * therefore surfaces at the first getter called, worded with that getter's key and command.
 */
#include "wire/command_args.h"

#include "base/utf.h"
#include "wire/json_writer.h"

namespace orvane {

namespace {

std::string invalid(std::string_view key, std::string_view command, std::string_view detail) {
  std::string out = "invalid args `";
  out += key;
  out += "` for command `";
  out += command;
  out += "`: ";
  out += detail;
  return out;
}

// For a null pid in end_task this gives: invalid args `pid` for command `end_task`: invalid type:
// null, expected u32.
Failure mismatch(std::string_view key, std::string_view command, std::string_view kind,
                 const nlohmann::json& value, std::string_view expected) {
  return Failure{invalid(key, command,
                         std::string(kind) + ": " + describe_json_value(value) + ", expected " +
                             std::string(expected))};
}

}  // namespace

std::string describe_json_value(const nlohmann::json& value) {
  using T = nlohmann::json::value_t;
  switch (value.type()) {
    case T::null: return "null";
    case T::boolean: return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    // Non-negative integers read as unsigned, so a signed zero was written "-0".
    case T::number_integer: {
      const auto n = value.get<std::int64_t>();
      return n == 0 ? "integer `-0`" : "integer `" + std::to_string(n) + "`";
    }
    case T::number_unsigned: return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case T::number_float: return "floating point `" + format_json_number(value.get<double>()) + "`";
    case T::string: {
      JsonWriter w;
      // Clipped before quoting, so a cut cannot split an escape sequence and a huge string from
      // the page does not end up whole in the error.
      w.string(clip_utf8(value.get_ref<const std::string&>(), kMaxQuotedInput));
      return "string " + w.take();
    }
    case T::array: return "sequence";
    case T::object: return "map";
    default: return "a value of another kind";
  }
}

CommandArgs CommandArgs::parse(std::string_view json_text) {
  CommandArgs args;
  // Blank text is not valid JSON and would count as unreadable, so it is caught before the parser
  // sees it.
  if (json_text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    args.value_ = nlohmann::json::object();
    return args;
  }
  args.value_ = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  // With exceptions turned off, the parser reports a syntax error by returning a discarded value.
  if (args.value_.is_discarded()) {
    args.shape_ = Shape::unreadable;
  } else if (!args.value_.is_object()) {
    args.shape_ = Shape::not_object;
  }
  return args;
}

// The pointer refers into value_, so it must not outlive this object. The shape is checked before
// the key is searched, because only an object has keys.
Result<const nlohmann::json*> CommandArgs::lookup(std::string_view key, std::string_view command) const {
  if (shape_ == Shape::unreadable) {
    return Failure{invalid(key, command, "the arguments are not valid JSON")};
  }
  if (shape_ == Shape::not_object) {
    return mismatch(key, command, "invalid type", value_, "a map of arguments");
  }
  const auto it = value_.find(key);
  if (it == value_.end()) {
    return Failure{invalid(key, command,
                           "command " + std::string(command) + " missing required key " + std::string(key))};
  }
  return &*it;
}

// Whole numbers outside the range are an invalid value, anything else is an invalid type. So
// 4294967296 and -1 are the former, while 12.0 is the latter because it was written as a floating
// point number.
Result<std::uint32_t> CommandArgs::u32(std::string_view key, std::string_view command) const {
  auto found = lookup(key, command);
  if (auto* f = std::get_if<Failure>(&found)) return *f;
  const nlohmann::json& v = *std::get<const nlohmann::json*>(found);
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n <= 0xFFFFFFFFull) return static_cast<std::uint32_t>(n);
    return mismatch(key, command, "invalid value", v, "u32");
  }
  // Unsigned numbers have already returned, so this catches those written with a minus sign, -0
  // included.
  if (v.is_number_integer()) return mismatch(key, command, "invalid value", v, "u32");
  return mismatch(key, command, "invalid type", v, "u32");
}

Result<std::string> CommandArgs::string(std::string_view key, std::string_view command) const {
  auto found = lookup(key, command);
  if (auto* f = std::get_if<Failure>(&found)) return *f;
  const nlohmann::json& v = *std::get<const nlohmann::json*>(found);
  // Returns a copy, so the result stays valid after the arguments are gone.
  if (v.is_string()) return v.get<std::string>();
  return mismatch(key, command, "invalid type", v, "a string");
}

Result<bool> CommandArgs::boolean(std::string_view key, std::string_view command) const {
  auto found = lookup(key, command);
  if (auto* f = std::get_if<Failure>(&found)) return *f;
  const nlohmann::json& v = *std::get<const nlohmann::json*>(found);
  if (v.is_boolean()) return v.get<bool>();
  return mismatch(key, command, "invalid type", v, "a boolean");
}

}  // namespace orvane
