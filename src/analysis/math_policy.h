#pragma once

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/expm1.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/log1p.hpp>
#include <boost/math/special_functions/trigamma.hpp>
#include <cmath>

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

// The policy Boost.Math's functions hand on to the ones they call.
using ForwardedPolicy =
    boost::math::policies::normalise<Policy, boost::math::policies::promote_float<false>,
                                     boost::math::policies::promote_double<false>,
                                     boost::math::policies::discrete_quantile<>,
                                     boost::math::policies::assert_undefined<>>::type;

// The same bits in both builds. The companion runs on glibc's libm, the
// analysis page on musl's; the two round exp and log alike (lgamma and pow
// too), but log1p, expm1 and erfc each their own way in the last bit of
// some results (erfc's of two in a hundred). So the analysis calls these
// three, never the C library's: ln(1 + x) and e^x - 1 written with exp and
// log, within 1.5 doubles of the exact value, and Boost.Math's erfc, its
// own rational approximations evaluated in doubles the same way everywhere,
// within 4.5 (glibc's: 3.8, on the same arguments;
// tests/analysis/math_policy_test.cpp).

// ln(1 + x) from u = 1 + x rounded: (u - 1) - x is that rounding, exactly,
// and -((u - 1) - x) / u the first order of ln(1 + x) - ln(u).
inline double Log1p(double x) {
  const double u = 1 + x;
  if (u == 1) return x;
  if (x <= -0.5 || std::isinf(x)) return std::log(u);  // 1 + x is exact
  return std::log(u) - ((u - 1) - x) / u;
}

// e^x - 1 from u = e^x rounded: x - ln(u) is, to first order, the relative
// rounding of u, which u - 1 alone would magnify near 0 (where u - 1 is
// exact).
inline double Expm1(double x) {
  const double u = std::exp(x);
  if (u == 1) return x;
  if (!(std::fabs(x) < 1)) return u - 1;
  return (u - 1) + u * (x - std::log(u));
}

}  // namespace math
}  // namespace fiab::analysis

// Boost.Math itself would call the C library's log1p for a double under any
// policy, and its expm1 where it names no policy (tgamma1pm1 and powm1, which
// the incomplete gamma functions use): they take the ones above instead.
// Its SSE2 evaluation of the Lanczos sums (lgamma, the incomplete gamma and
// beta functions), which adds their terms in another order than the plain
// code the WebAssembly build runs, is left out by the analysis library's
// compile definition BOOST_MATH_SPECIAL_FUNCTIONS_LANCZOS_SSE2.
namespace boost::math {
template <>
inline double log1p<fiab::analysis::math::Policy>(double x, const fiab::analysis::math::Policy&) {
  return fiab::analysis::math::Log1p(x);
}
template <>
inline double log1p<fiab::analysis::math::ForwardedPolicy>(
    double x, const fiab::analysis::math::ForwardedPolicy&) {
  return fiab::analysis::math::Log1p(x);
}
template <>
inline double expm1<double>(double x) {
  return fiab::analysis::math::Expm1(x);
}
}  // namespace boost::math

namespace fiab::analysis {
namespace math {

inline double Erfc(double x) { return boost::math::erfc(x, Policy()); }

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
// ln Q(k, x), from ln(1 - P) where P is below a half: far in the lower
// tail Q rounds to 1, whose logarithm 0 would lose P.
inline double LogGammaQ(double k, double x) {
  const double p = GammaP(k, x);
  return p < 0.5 ? Log1p(-p) : std::log(GammaQ(k, x));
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
