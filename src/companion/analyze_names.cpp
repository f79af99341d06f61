#include "companion/analyze_names.h"

#include <cstddef>

namespace fiab::companion {
namespace {

template <std::size_t size, typename Enum>
const char* NameIn(const char* const (&names)[size], Enum value) {
  return names[static_cast<std::size_t>(value)];
}

}  // namespace

// Each table runs in the order its enum declares its values.
const char* DistributionName(analysis::Distribution distribution) {
  static constexpr const char* kNames[] = {"weibull", "exponential", "lognormal", "all"};
  return NameIn(kNames, distribution);
}

const char* MethodName(analysis::FitMethod method) {
  static constexpr const char* kNames[] = {"mle", "rry", "rrx"};
  return NameIn(kNames, method);
}

const char* RanksName(analysis::RankMethod ranks) {
  static constexpr const char* kNames[] = {"mean", "benard", "median", "km", "na"};
  return NameIn(kNames, ranks);
}

const char* BoundsMethodName(BoundsMethod method) {
  static constexpr const char* kNames[] = {"fisher", "lr", "chi2"};
  return NameIn(kNames, method);
}

const char* ParameterName(Parameter parameter) {
  static constexpr const char* kNames[] = {"beta", "eta", "theta", "mu", "sigma"};
  return NameIn(kNames, parameter);
}

const char* FormatName(InputFormat format) {
  static constexpr const char* kNames[] = {"csv", "lot"};
  return NameIn(kNames, format);
}

const char* TestEndSourceName(TestEndSource source) {
  static constexpr const char* kNames[] = {nullptr, "last_failure", "option", "last_interval_end"};
  return NameIn(kNames, source);
}

}  // namespace fiab::companion
