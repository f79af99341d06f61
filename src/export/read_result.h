#pragma once

#include <string>
#include <utility>
#include <variant>

namespace fiab::io {

// Why an input could not be read: one line for a person, naming the file
// (and for CSV the line and column) and what is wrong.
struct ReadError {
  std::string message;
};

// What a reader gives back: the value read, or why there is none.
template <typename T>
using ReadResult = std::variant<T, ReadError>;

template <typename T>
const ReadError* ErrorOf(const ReadResult<T>& result) {
  return std::get_if<ReadError>(&result);
}

}  // namespace fiab::io
