#include "companion/analyze_names.h"

namespace fiab::companion {
// Each table runs in the order its enum declares its values.
const char* DistributionName(analysis::Distribution distribution) {
  static constexpr const char* kNames[] = {"weibull", "exponential", "lognormal", "all"};
  return TableEntry(kNames, distribution);
}

const char* MethodName(analysis::FitMethod method) {
  static constexpr const char* kNames[] = {"mle", "rry", "rrx"};
  return TableEntry(kNames, method);
}

const char* RanksName(analysis::RankMethod ranks) {
  static constexpr const char* kNames[] = {"mean", "benard", "median", "km", "na"};
  return TableEntry(kNames, ranks);
}

const char* BoundsMethodName(BoundsMethod method) {
  static constexpr const char* kNames[] = {"fisher", "lr", "chi2"};
  return TableEntry(kNames, method);
}

const char* ParameterName(Parameter parameter) {
  static constexpr const char* kNames[] = {"beta", "eta", "theta", "mu", "sigma"};
  return TableEntry(kNames, parameter);
}

const char* FormatName(InputFormat format) {
  static constexpr const char* kNames[] = {"csv", "lot"};
  return TableEntry(kNames, format);
}

const char* TestEndSourceName(TestEndSource source) {
  static constexpr const char* kNames[] = {nullptr, "last_failure", "option", "last_interval_end"};
  return TableEntry(kNames, source);
}

}  // namespace fiab::companion
