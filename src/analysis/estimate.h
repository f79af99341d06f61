#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace fiab::analysis {

// Why a quantity cannot be estimated from the data: one line for the user,
// in the program's language (the companion exits with code 3 and prints it).
struct NoEstimate {
  std::string reason;
};

// A value, or the reason it does not exist. Never holds a NaN in place of a
// missing value.
template <typename T>
class Estimate {
 public:
  // Implicit, so a function returns either a value or a NoEstimate.
  Estimate(T value) : value_(std::move(value)) {}
  Estimate(NoEstimate none) : reason_(std::move(none.reason)) {}

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }
  const T& value() const {
    assert(value_);
    return *value_;
  }
  const T& operator*() const { return value(); }
  const T* operator->() const { return &value(); }
  // Empty when there is a value.
  const std::string& reason() const { return reason_; }

 private:
  std::optional<T> value_;
  std::string reason_;
};

}  // namespace fiab::analysis
