#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Streaming JSON writer for everything that crosses the bridge. Keys are written in call
// order; commas are managed here. Numbers: shortest round-trip form, whole floats keep
// ".0", a float keeps float precision, non-finite values become null. Text is emitted as
// UTF-8 with standard escapes; invalid UTF-8 becomes U+FFFD so the output is always JSON.
class JsonWriter {
 public:
  JsonWriter() { out_.reserve(128); }

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view name);

  void null();
  void boolean(bool value);
  void integer(std::int64_t value);
  void unsigned_integer(std::uint64_t value);
  void number(double value);
  void number(float value);
  void string(std::string_view utf8);

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void before_value();

  std::string out_;
  std::vector<bool> first_;  // one entry per open container: no element written yet
  bool after_key_ = false;
};

// Field helpers keep record writers to one line per key.
inline void field(JsonWriter& w, std::string_view k, bool v) { w.key(k); w.boolean(v); }
inline void field(JsonWriter& w, std::string_view k, double v) { w.key(k); w.number(v); }
inline void field(JsonWriter& w, std::string_view k, float v) { w.key(k); w.number(v); }
inline void field(JsonWriter& w, std::string_view k, std::uint8_t v) { w.key(k); w.unsigned_integer(v); }
inline void field(JsonWriter& w, std::string_view k, std::uint32_t v) { w.key(k); w.unsigned_integer(v); }
inline void field(JsonWriter& w, std::string_view k, std::uint64_t v) { w.key(k); w.unsigned_integer(v); }
inline void field(JsonWriter& w, std::string_view k, std::string_view v) { w.key(k); w.string(v); }
inline void field(JsonWriter& w, std::string_view k, const std::string& v) { w.key(k); w.string(v); }
inline void field(JsonWriter& w, std::string_view k, const char* v) { w.key(k); w.string(v); }

template <class T>
void field(JsonWriter& w, std::string_view k, const std::optional<T>& v) {
  if (v) {
    field(w, k, *v);
  } else {
    w.key(k);
    w.null();
  }
}

// Records and lists of records: any type with a write_json(JsonWriter&, const T&) overload.
template <class T>
  requires requires(JsonWriter& w, const T& t) { write_json(w, t); }
void field(JsonWriter& w, std::string_view k, const T& v) {
  w.key(k);
  write_json(w, v);
}

template <class T>
void write_json(JsonWriter& w, const std::vector<T>& items) {
  w.begin_array();
  for (const auto& item : items) write_json(w, item);
  w.end_array();
}

template <class T>
void write_json(JsonWriter& w, const std::optional<T>& v) {
  if (v) {
    write_json(w, *v);
  } else {
    w.null();
  }
}

template <class T>
std::string to_json(const T& value) {
  JsonWriter w;
  write_json(w, value);
  return w.take();
}

// Numbers as the writer formats them, for messages that quote a value.
std::string format_json_number(double value);

}  // namespace orvane
