#include "companion/analyze_names.h"

namespace fiab::companion {
namespace {

template <typename Value, std::size_t size>
const char* NameOf(const std::array<Choice<Value>, size>& choices, Value value) {
  for (const Choice<Value>& choice : choices) {
    if (choice.value == value) return choice.name;
  }
  assert(false && "a value without a name");
  return "";
}

}  // namespace

const char* DistributionName(analysis::Distribution distribution) {
  return NameOf(kDistributions, distribution);
}

const char* MethodName(analysis::FitMethod method) { return NameOf(kFitMethods, method); }

const char* RanksName(analysis::RankMethod ranks) { return NameOf(kRankMethods, ranks); }

// Each table runs in the order its enum declares its values.
const char* DistributionText(analysis::Distribution distribution) {
  static constexpr const char* kTexts[] = {"Weibull", "exponentiala", "lognormala", ""};
  return TableEntry(kTexts, distribution);
}

const char* BoundsMethodName(BoundsMethod method) {
  static constexpr const char* kNames[] = {"fisher", "lr", "chi2"};
  return TableEntry(kNames, method);
}

const char* ParameterName(Parameter parameter) {
  static constexpr const char* kNames[] = {"beta", "eta", "theta", "mu", "sigma"};
  return TableEntry(kNames, parameter);
}

const char* FormatName(InputFormat format) { return NameOf(kInputFormats, format); }

const char* TestEndSourceName(TestEndSource source) {
  static constexpr const char* kNames[] = {nullptr, "last_failure", "option", "last_interval_end"};
  return TableEntry(kNames, source);
}

}  // namespace fiab::companion
