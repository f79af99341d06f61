#pragma once

#include <cstdint>

namespace fiab::analysis {

// The distribution of the Kolmogorov-Smirnov distance D_n = sup |F_n - F|
// between the empirical distribution of n independent values and their own,
// fully specified, continuous F.

// P(D_n < d), exact: the Marsaglia-Tsang-Wang matrix method, with every
// matrix power kept as a mantissa matrix and a binary exponent so nothing
// overflows or underflows. Cost grows as (n d)^3 log n.
double KolmogorovSmirnovCdf(std::uint64_t n, double d);

// The limit law: P(sqrt(n) D_n <= x) as n grows, and its complement
// computed on its own so small tail probabilities keep their digits.
double KolmogorovLimitCdf(double x);
double KolmogorovLimitSurvival(double x);

enum class KsPValueMethod {
  kExact,       // the matrix method
  kAsymptotic,  // the limit law at x = sqrt(n) d + 1 / (6 sqrt(n)), error O(1/n)
};

struct KsPValue {
  double p;  // P(D_n >= d)
  KsPValueMethod method;
};

// The p-value of an observed distance: exact while the matrix method stays
// small (n d below a few hundred), else the limit law with its first
// correction in 1/sqrt(n), which only happens for large n.
KsPValue KolmogorovSmirnovPValue(std::uint64_t n, double d);

}  // namespace fiab::analysis
