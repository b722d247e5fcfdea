#pragma once

#include <string>
#include <utility>
#include <variant>

namespace orvane {

// A command's failure: one plain sentence for the user.
struct Failure {
  std::string message;
};

template <class T>
using Result = std::variant<T, Failure>;

// The value of commands that answer null.
using Done = std::monostate;

template <class T>
bool failed(const Result<T>& r) {
  return std::holds_alternative<Failure>(r);
}

}  // namespace orvane
