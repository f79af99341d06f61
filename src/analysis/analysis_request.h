#pragma once

#include <vector>

namespace fiab::analysis {

enum class Distribution {
  kWeibull,
  kExponential,
  kLognormal,
  kWeibull3,
  kNormal,
  kGamma,
  kLoglogistic,
  kGumbel,
  kWeibullMixture,   // p F1 + (1 - p) F2
  kWeibullCr,        // 1 - R1 R2, two competing modes
  kWeibullDs,        // p F, a defective subpopulation
  kAll,
};
enum class FitMethod { kMle, kRry, kRrx };
enum class RankMethod { kMean, kBenard, kMedian, kKaplanMeier, kNelsonAalen, kTurnbull };
// Whether the output lists the plot points (a million units give a million).
enum class PointsOutput { kAll, kNone };

// What the user asked of an analysis, as the companion's options give it.
struct AnalysisRequest {
  Distribution distribution = Distribution::kWeibull;
  FitMethod method = FitMethod::kMle;
  RankMethod ranks = RankMethod::kBenard;
  double confidence = 0.90;                    // two-sided level, in (0, 1)
  std::vector<double> reliability_times;       // --at: R(t) and its bounds
  std::vector<double> b_life_percents = {10};  // --b: B-lives, in percent
  PointsOutput points = PointsOutput::kAll;    // --points
};

}  // namespace fiab::analysis
