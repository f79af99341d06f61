#pragma once

#include <array>

namespace fiab::analysis {

// The populations of two Weibull parts.
enum class PartsModel {
  kMixture,         // p F1 + (1 - p) F2: two subpopulations
  kCompetingRisks,  // 1 - R1 R2: two unlabelled failure modes in every unit
  kDefective,       // p F: a fraction 1 - p never fails by this mode
};

struct WeibullPart {
  double beta;
  double eta;
};

// A population of two Weibull parts as a life distribution. A defective
// subpopulation has one part (the second is unused).
struct WeibullPartsParameters {
  PartsModel model;
  double p;  // the first part's fraction (mixture), the defective fraction; 1 for competing risks
  std::array<WeibullPart, 2> parts;
};

// For t > 0: ln R(t), ln F(t) and ln f(t) of the population, each through
// logs so the small one of F and R keeps its digits.
double PartsLogSurvival(const WeibullPartsParameters& parts, double t);
double PartsLogFailedFraction(const WeibullPartsParameters& parts, double t);
double PartsLogDensity(const WeibullPartsParameters& parts, double t);
// The time by which `failed_fraction` (in (0, 1)) has failed; NaN for a
// defective subpopulation whose fraction p is at or below it.
double PartsQuantile(const WeibullPartsParameters& parts, double failed_fraction);
// The number of fitted parameters: 5, 4 or 3.
int PartsParameterCount(PartsModel model);

}  // namespace fiab::analysis
