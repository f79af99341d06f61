#include "analysis/ks_distribution.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/binomial.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>

namespace fiab::analysis {
namespace {

double PValue(std::uint64_t n, double d) { return 1.0 - KolmogorovSmirnovCdf(n, d); }

// The d at which the exact p-value is `alpha`, by bracketed root finding.
double CriticalValue(std::uint64_t n, double alpha, double low, double high) {
  boost::math::tools::eps_tolerance<double> tolerance(52);
  std::uintmax_t iterations = 200;
  const auto root = boost::math::tools::toms748_solve(
      [&](double d) { return PValue(n, d) - alpha; }, low, high, tolerance, iterations);
  return (root.first + root.second) / 2.0;
}

TEST(KolmogorovSmirnovExact, CriticalValueForOneHundredAtFivePercent) {
  // Published to 15 digits; the root finder works to the last bit, so the
  // comparison is limited by the matrix method's own rounding.
  const double critical = CriticalValue(100, 0.05, 0.10, 0.20);
  EXPECT_NEAR(critical, 0.134027916485698, 1e-13 * 0.134027916485698);
}

// For one value, D_1 = max(u, 1 - u): P(D_1 >= d) = 2 - 2d on [1/2, 1].
TEST(KolmogorovSmirnovExact, OneValueIsUniformOnTheUpperHalf) {
  // d, p: rounding of a handful of operations only.
  const double rows[][2] = {{0.5, 1.0}, {0.6, 0.8}, {0.75, 0.5}, {0.9, 0.2}, {0.999, 0.002}};
  for (const auto& row : rows) {
    EXPECT_NEAR(PValue(1, row[0]), row[1], 1e-14) << "d " << row[0];
  }
  EXPECT_EQ(PValue(1, 0.4), 1.0);
  EXPECT_EQ(PValue(1, 1.0), 0.0);
}

// Near its smallest value D_n = 1/(2n): for 1/(2n) <= d <= 1/n,
// P(D_n < d) = n! (2d - 1/n)^n (every value in its own cell).
TEST(KolmogorovSmirnovExact, SmallestDistancesMatchTheCellFormula) {
  // n, n d; relative 1e-12: the product of n factors.
  const double rows[][2] = {{2, 0.7}, {3, 0.9}, {10, 0.6}, {10, 0.95}, {50, 0.8}};
  for (const auto& row : rows) {
    const auto n = static_cast<std::uint64_t>(row[0]);
    const double d = row[1] / row[0];
    const double expected =
        std::exp(std::lgamma(row[0] + 1.0) + row[0] * std::log(2.0 * d - 1.0 / row[0]));
    EXPECT_NEAR(KolmogorovSmirnovCdf(n, d), expected, 1e-12 * expected) << "n " << n;
  }
  EXPECT_EQ(KolmogorovSmirnovCdf(10, 0.05), 0.0);
}

// Smirnov-Birnbaum-Tingey: the exact one-sided tail, a second method.
double OneSidedTail(std::uint64_t n, double d) {
  const double count = static_cast<double>(n);
  const auto last = static_cast<unsigned>(std::floor(count * (1.0 - d)));
  double sum = 0.0;
  for (unsigned j = 0; j <= last; ++j) {
    const double share = static_cast<double>(j) / count;
    sum += boost::math::binomial_coefficient<double>(static_cast<unsigned>(n), j) *
           std::pow(1.0 - d - share, count - j) * std::pow(d + share, j - 1.0);
  }
  return d * sum;
}

// For d >= 1/2 the two one-sided excesses cannot both happen, so the
// two-sided tail is twice the one-sided one.
TEST(KolmogorovSmirnovExact, UpperHalfIsTwiceTheOneSidedTail) {
  // n, d; absolute 1e-13: sums of at most 40 positive terms.
  const double rows[][2] = {{2, 0.5},  {2, 0.8},  {5, 0.55}, {5, 0.9},
                            {10, 0.5}, {10, 0.7}, {40, 0.5}, {40, 0.62}};
  for (const auto& row : rows) {
    const auto n = static_cast<std::uint64_t>(row[0]);
    EXPECT_NEAR(PValue(n, row[1]), 2.0 * OneSidedTail(n, row[1]), 1e-13)
        << "n " << n << " d " << row[1];
  }
}

// Classic quantiles of the limit law: K(1.35810) = 0.95, K(1.62762) = 0.99,
// K(1.22385) = 0.90 (five printed decimals: K' < 1 there, so 1e-5).
TEST(KolmogorovLimit, ClassicQuantiles) {
  EXPECT_NEAR(KolmogorovLimitCdf(1.35810), 0.95, 1e-5);
  EXPECT_NEAR(KolmogorovLimitCdf(1.62762), 0.99, 1e-5);
  EXPECT_NEAR(KolmogorovLimitCdf(1.22385), 0.90, 1e-5);
  // The two series meet at x = 1 without a step.
  EXPECT_NEAR(KolmogorovLimitCdf(std::nextafter(1.0, 0.0)), KolmogorovLimitCdf(1.0), 1e-15);
  EXPECT_NEAR(KolmogorovLimitCdf(0.8) + KolmogorovLimitSurvival(0.8), 1.0, 1e-15);
}

// At large n the exact law approaches the limit: K(x) is off by O(1/sqrt n)
// and K(x + 1/(6 sqrt n)) by O(1/n). Here n = 10^4, so the matrix method
// needs its exponent tracking (n!/n^n alone is e^-10000).
TEST(KolmogorovSmirnovExact, LargeSampleMeetsTheLimitLaw) {
  const std::uint64_t n = 10000;
  const double root_n = 100.0;
  for (const double x : {0.6, 0.9, 1.2, 1.6}) {
    const double exact = KolmogorovSmirnovCdf(n, x / root_n);
    const double corrected = KolmogorovLimitCdf(x + 1.0 / (6.0 * root_n));
    EXPECT_NEAR(exact, corrected, 1.0 / static_cast<double>(n)) << "x " << x;
    EXPECT_NEAR(exact, KolmogorovLimitCdf(x), 1.0 / root_n) << "x " << x;
  }
}

// Past the matrix method's size the p-value is the corrected limit law and
// says so; within it, the exact value.
TEST(KolmogorovSmirnovPValue, NamesItsMethod) {
  const KsPValue small = KolmogorovSmirnovPValue(100, 0.134027916485698);
  EXPECT_EQ(small.method, KsPValueMethod::kExact);
  EXPECT_NEAR(small.p, 0.05, 1e-13);

  const std::uint64_t n = 1000000;
  const KsPValue large = KolmogorovSmirnovPValue(n, 0.001);
  EXPECT_EQ(large.method, KsPValueMethod::kAsymptotic);
  EXPECT_NEAR(large.p, KolmogorovLimitSurvival(1.0 + 1.0 / 6000.0), 1e-15);
  EXPECT_EQ(KolmogorovSmirnovPValue(n, 1.0).p, 0.0);
}

}  // namespace
}  // namespace fiab::analysis
