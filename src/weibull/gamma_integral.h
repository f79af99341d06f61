#pragma once

namespace fiab {

// The largest argument whose Gamma value a double still holds.
inline constexpr double kLargestGammaArgument = 171.0;

// Gamma(x) for 0 < x <= kLargestGammaArgument, by the midpoint rule with
// step 0.01 after bringing x into [1, 2] with Gamma(x + 1) = x Gamma(x). The
// rule lands about 0.1 % below the exact value; the report prints its values.
double GammaIntegral(double x);

}  // namespace fiab
