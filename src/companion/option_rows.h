#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "companion/option_table.h"
#include "companion/option_values.h"

namespace fiab::companion {

// The rows a command's table is made of. Each stores into a target of the
// command's options; a list target takes every value given, in order, in
// the place of its default.

namespace option_rows {

template <typename Target, typename Value>
void Store(Target& target, Value value, bool /*first*/) {
  target = std::move(value);
}
template <typename Value>
void Store(std::vector<Value>& target, Value value, bool first) {
  if (first) target.clear();
  target.push_back(std::move(value));
}

template <typename Target>
constexpr Repeats RepeatsOf(const Target&) {
  return Repeats::kOnce;
}
template <typename Value>
constexpr Repeats RepeatsOf(const std::vector<Value>&) {
  return Repeats::kRepeatable;
}

// A take that reads the value with `read(option, text)` and stores it.
template <typename Target, typename Read>
std::function<Status(std::string_view)> Taking(std::string name, Target& target, Read read) {
  return [name = std::move(name), &target, read, first = true](std::string_view text) mutable {
    auto value = read(name, text);
    if (!value) return Status(value.refusal());
    Store(target, std::move(*value), first);
    first = false;
    return Status();
  };
}

}  // namespace option_rows

// A flag: when it is given, `target` becomes `when_given`.
template <typename Value>
Option FlagRow(std::string name, Value& target, Value when_given, std::string help) {
  Option row;
  row.name = std::move(name);
  row.help = std::move(help);
  row.take = [&target, when_given](std::string_view) {
    target = when_given;
    return Status();
  };
  return row;
}

// A value read by `read` (one of option_values' readers, called with the
// option's name and the text as typed).
template <typename Target, typename Read>
Option ValueRow(std::string name, std::string value_name, Target& target, Read read,
                std::string help) {
  Option row;
  row.name = name;
  row.kind = ValueKind::kValue;
  row.value_name = std::move(value_name);
  row.help = std::move(help);
  row.repeats = option_rows::RepeatsOf(target);
  row.take = option_rows::Taking(std::move(name), target, read);
  return row;
}

// A file name, any text.
template <typename Target>
Option FileRow(std::string name, std::string value_name, Target& target, std::string help) {
  Option row =
      ValueRow(std::move(name), std::move(value_name), target, ParseTextOption, std::move(help));
  row.kind = ValueKind::kFile;
  return row;
}

// One of `choices`, by its exact name.
template <typename Target, typename Value, std::size_t N>
Option ChoiceRow(std::string name, const std::array<Choice<Value>, N>& choices, Target& target,
                 std::string help) {
  Option row;
  row.name = name;
  row.kind = ValueKind::kChoice;
  row.help = std::move(help);
  for (const Choice<Value>& choice : choices) row.choices.emplace_back(choice.name);
  row.value_name = ChoiceNames(row.choices);
  row.repeats = option_rows::RepeatsOf(target);
  row.take = option_rows::Taking(std::move(name), target,
                                 [&choices](std::string_view option, std::string_view text) {
                                   return ParseChoiceOption(option, text, choices);
                                 });
  return row;
}

// The readers of a bounded value, for ValueRow.
inline auto RealBetween(double low, double high) {
  return [low, high](std::string_view option, std::string_view text) {
    return ParseRealBetween(option, text, low, high);
  };
}
inline auto WholeBetween(int smallest, int largest) {
  return [smallest, largest](std::string_view option, std::string_view text) {
    return ParseWholeOption(option, text, smallest, largest);
  };
}

// The row as a command needs it: it must be given.
inline Option Required(Option row) {
  row.need = Need::kRequired;
  return row;
}
// The row named on its command's usage line, not counted in "[optiuni]".
inline Option Named(Option row) {
  row.usage = Usage::kNamed;
  return row;
}

// The rows of `first`, then those of `then`: a command's own rows and a
// shared group of them.
inline std::vector<Option> JoinedRows(std::vector<Option> first, std::vector<Option> then) {
  for (Option& row : then) first.push_back(std::move(row));
  return first;
}

// A word of the command that names a file.
inline Operand FileOperand(std::string name, std::string& target) {
  return Operand{std::move(name), [&target](std::string_view word) { target = word; }};
}

}  // namespace fiab::companion
