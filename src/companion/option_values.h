#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/result.h"

namespace fiab::companion {

// A name on the command line and what it stands for.
template <typename Value>
struct Choice {
  const char* name;  // a literal: the same text serves the output
  Value value;
};

// Every option value is read here, so that every refusal reads the same:
// the option, the value as typed, and what it should be.

// A finite real, the whole text.
Result<double> ParseRealOption(std::string_view option, std::string_view text);
// A finite real above 0 (a time).
Result<double> ParseTimeOption(std::string_view option, std::string_view text);
// A real strictly between `low` and `high`.
Result<double> ParseRealBetween(std::string_view option, std::string_view text, double low,
                                double high);
// A whole number from `smallest` to `largest`.
Result<int> ParseWholeOption(std::string_view option, std::string_view text, int smallest,
                             int largest);

// Any text, a file name.
Result<std::string> ParseTextOption(std::string_view option, std::string_view text);
// A value as the user would type it at a prompt: one word, without spaces.
Result<std::string> ParseTypedWord(std::string_view option, std::string_view text);

// "mle|rry|rrx".
template <typename Names>
std::string ChoiceNames(const Names& names) {
  std::string joined;
  for (const auto& name : names) {
    if (!joined.empty()) joined += '|';
    joined += name;
  }
  return joined;
}

// One of `choices`, by its exact name.
template <typename Value, std::size_t N>
Result<Value> ParseChoiceOption(std::string_view option, std::string_view text,
                                const std::array<Choice<Value>, N>& choices) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) {
    if (choices[i].name == text) return choices[i].value;
    names[i] = choices[i].name;
  }
  return Refusal{std::string(option) + ": \"" + std::string(text) + "\" nu este unul din " +
                 ChoiceNames(names)};
}

}  // namespace fiab::companion
