/*
 * Translates the analysis enums to their names and a parameter's name back to its value. Two kinds
 * of lookup are used: arrays of name and value pairs are searched by value, so their order is
 * free, while plain text tables are indexed by the enum's number and must follow its declaration
 * order.
 */
#include "companion/analyze_names.h"

#include <iterator>
#include <string_view>

namespace fiab::companion {
namespace {

// A value missing from the array stops a build with assertions; with NDEBUG the result is an empty
// string.
template <typename Value, std::size_t size>
const char* NameOf(const std::array<Choice<Value>, size>& choices, Value value) {
  for (const Choice<Value>& choice : choices) {
    if (choice.value == value) return choice.name;
  }
  assert(false && "a value without a name");
  return "";
}

// In the order Parameter declares its values.
constexpr const char* kParameterNames[] = {"beta",  "eta",   "theta", "mu",    "sigma",
                                           "k",     "alpha", "gamma", "p",     "beta1",
                                           "eta1",  "beta2", "eta2"};

}  // namespace

const char* DistributionName(analysis::Distribution distribution) {
  return NameOf(kDistributions, distribution);
}

const char* MethodName(analysis::FitMethod method) { return NameOf(kFitMethods, method); }

const char* RanksName(analysis::RankMethod ranks) { return NameOf(kRankMethods, ranks); }

// Each table runs in the order its enum declares its values.
const char* DistributionText(analysis::Distribution distribution) {
  static constexpr const char* kTexts[] = {
      "Weibull", "exponentiala", "lognormala", "Weibull cu trei parametri", "normala", "gamma",
      "log-logistica", "Gumbel", "amestec de doua Weibull", "doua moduri Weibull concurente",
      "Weibull cu subpopulatie defecta", ""};
  return TableEntry(kTexts, distribution);
}

const char* BoundsMethodName(BoundsMethod method) {
  static constexpr const char* kNames[] = {"fisher", "lr", "chi2"};
  return TableEntry(kNames, method);
}

const char* ParameterName(Parameter parameter) {
  return TableEntry(kParameterNames, parameter);
}

// The index of the matching text is the enum's number, so "theta", at index 2, gives the third
// Parameter. The text is compared, not the pointer. An unknown name asserts, or gives kBeta under
// NDEBUG.
Parameter ParameterNamed(const char* name) {
  for (std::size_t i = 0; i < std::size(kParameterNames); ++i) {
    if (std::string_view(kParameterNames[i]) == name) return static_cast<Parameter>(i);
  }
  assert(false && "a parameter without a name");
  return Parameter::kBeta;
}

const char* FormatName(InputFormat format) { return NameOf(kInputFormats, format); }

// The first entry is null on purpose: the JSON writer tests for it and writes null.
const char* TestEndSourceName(TestEndSource source) {
  static constexpr const char* kNames[] = {nullptr, "last_failure", "option", "last_interval_end"};
  return TableEntry(kNames, source);
}

}  // namespace fiab::companion
