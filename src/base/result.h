#pragma once

#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace fiab {

// Where in an input text a refusal points, both counted from 1.
struct InputPlace {
  long line = 0;
  std::size_t column = 0;
};

// Why something cannot be done: one line for a person, in the program's
// language, naming what was refused (a file, an option, a value) and, for an
// input text, the line and column, which `place` also holds for a program.
struct Refusal {
  explicit Refusal(std::string why, std::optional<InputPlace> where = std::nullopt)
      : reason(std::move(why)), place(where) {}

  std::string reason;
  std::optional<InputPlace> place;
};

// What every step that may be refused gives back: its value, or the refusal
// that says why there is none. Never a NaN or a flag in place of a value.
template <typename T>
class [[nodiscard]] Result {
 public:
  // Implicit both ways, so a function simply returns a value or a Refusal.
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Refusal refusal) : state_(std::in_place_index<1>, std::move(refusal)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  const T& value() const& {
    assert(has_value());
    return *std::get_if<0>(&state_);
  }
  T& value() & {
    assert(has_value());
    return *std::get_if<0>(&state_);
  }
  T&& value() && {
    assert(has_value());
    return std::move(*std::get_if<0>(&state_));
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  const Refusal& refusal() const {
    assert(!has_value());
    return *std::get_if<1>(&state_);
  }
  // The refusal's line; empty when there is a value.
  const std::string& reason() const {
    static const std::string kNone;
    return has_value() ? kNone : refusal().reason;
  }

 private:
  std::variant<T, Refusal> state_;
};

// A step that gives nothing back but may be refused: accepted when made
// with no refusal.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Refusal refusal) : refusal_(std::move(refusal)) {}

  bool has_value() const { return !refusal_.has_value(); }
  explicit operator bool() const { return has_value(); }

  const Refusal& refusal() const {
    assert(refusal_);
    return *refusal_;
  }
  const std::string& reason() const {
    static const std::string kNone;
    return refusal_ ? refusal_->reason : kNone;
  }

 private:
  std::optional<Refusal> refusal_;
};

using Status = Result<void>;

}  // namespace fiab
