/*
 * Appends JSON text to one growing string, with before_value deciding whether a comma is due ahead
 * of each key or value. The begin calls push a flag for the new container and the end calls pop
 * it, so they have to be paired and properly nested. Inside an object, each key must be followed
 * by exactly one value.
 */
#include "wire/json_writer.h"

#include <charconv>
#include <cmath>

#include "base/utf.h"

namespace orvane {

namespace {

template <class F>
void append_float(std::string& out, F value) {
  // to_chars would write inf or nan here, and JSON has no token for either.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string_view digits(buf, static_cast<std::size_t>(end - buf));
  out += digits;
  // 100.0 leaves to_chars as 100 and gains .0, while 1e+21 already holds an e and stays as it is.
  if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void append_escaped(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  const std::string valid = sanitize_utf8(utf8);
  for (char ch : valid) {
    // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 would be negative and fall
    // below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

}  // namespace

void JsonWriter::before_value() {
  // The key already placed any comma, so its value adds none and leaves the container's flag
  // alone.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

void JsonWriter::begin_object() {
  before_value();
  out_ += '{';
  first_.push_back(true);
}

void JsonWriter::end_object() {
  out_ += '}';
  first_.pop_back();
}

void JsonWriter::begin_array() {
  before_value();
  out_ += '[';
  first_.push_back(true);
}

void JsonWriter::end_array() {
  out_ += ']';
  first_.pop_back();
}

void JsonWriter::key(std::string_view name) {
  before_value();
  append_escaped(out_, name);
  out_ += ':';
  after_key_ = true;
}

void JsonWriter::null() {
  before_value();
  out_ += "null";
}

void JsonWriter::boolean(bool value) {
  before_value();
  out_ += value ? "true" : "false";
}

void JsonWriter::integer(std::int64_t value) {
  before_value();
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, end);
}

void JsonWriter::unsigned_integer(std::uint64_t value) {
  before_value();
  // The largest value, 18446744073709551615, has 20 digits, so 24 bytes always suffice and ec
  // needs no check.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, end);
}

void JsonWriter::number(double value) {
  before_value();
  append_float(out_, value);
}

void JsonWriter::number(float value) {
  before_value();
  append_float(out_, value);
}

void JsonWriter::string(std::string_view utf8) {
  before_value();
  append_escaped(out_, utf8);
}

std::string format_json_number(double value) {
  std::string out;
  append_float(out, value);
  return out;
}

}  // namespace orvane
