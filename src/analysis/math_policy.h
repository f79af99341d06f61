#pragma once

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/trigamma.hpp>

namespace fiab::analysis {

// Every Boost.Math call of the analysis goes through this policy: an error
// (an argument out of the domain, an overflow, a series that does not
// settle) comes back as a NaN or an infinity, never as an exception whose
// English text could reach the user; the caller sees the value is not
// finite and says in its own words what could not be computed. Doubles are
// worked in doubles, not promoted to long double, whose width differs from
// machine to machine (80 bits on x86, 128 in software in WebAssembly): the
// companion and the analysis page then give the same bits.
namespace math {

using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::denorm_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>,
    boost::math::policies::indeterminate_result_error<boost::math::policies::ignore_error>,
    boost::math::policies::promote_float<false>, boost::math::policies::promote_double<false>>;

using NormalDistribution = boost::math::normal_distribution<double, Policy>;
using ChiSquaredDistribution = boost::math::chi_squared_distribution<double, Policy>;

// The standard normal quantile z with P(Z > z) = upper_tail, taken from the
// tail itself so that a tail below the spacing of doubles near 1 keeps its
// digits (1 - tail would round to 1 and give an infinity).
inline double NormalUpperQuantile(double upper_tail) {
  return boost::math::quantile(boost::math::complement(NormalDistribution(), upper_tail));
}

// The quantile with P(X <= x) = lower_tail of the standard normal.
inline double NormalQuantile(double lower_tail) {
  return boost::math::quantile(NormalDistribution(), lower_tail);
}

inline double ErfcInv(double x) { return boost::math::erfc_inv(x, Policy()); }

// The regularised incomplete gamma functions P(k, x) and Q(k, x) = 1 - P,
// the density of the standard gamma law x^(k-1) e^-x / Gamma(k), and the
// x with P(k, x) = p.
inline double GammaP(double k, double x) { return boost::math::gamma_p(k, x, Policy()); }
inline double GammaQ(double k, double x) { return boost::math::gamma_q(k, x, Policy()); }
inline double GammaPDerivative(double k, double x) {
  return boost::math::gamma_p_derivative(k, x, Policy());
}
inline double GammaPInverse(double k, double p) { return boost::math::gamma_p_inv(k, p, Policy()); }
inline double Digamma(double x) { return boost::math::digamma(x, Policy()); }
inline double Trigamma(double x) { return boost::math::trigamma(x, Policy()); }

// Chi-square quantiles by their lower and their upper tail.
inline double ChiSquaredQuantile(double degrees, double lower_tail) {
  return boost::math::quantile(ChiSquaredDistribution(degrees), lower_tail);
}
inline double ChiSquaredUpperQuantile(double degrees, double upper_tail) {
  return boost::math::quantile(
      boost::math::complement(ChiSquaredDistribution(degrees), upper_tail));
}

}  // namespace math
}  // namespace fiab::analysis
