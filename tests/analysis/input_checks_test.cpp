/*
 * Feeds out-of-domain samples, confidence levels and plot points to the checks and to the fits and
 * bounds that take them, and compares the refusal texts. The texts are Romanian and mostly matched
 * whole, so a change of wording, number format or group numbering fails here. Samples go through
 * the check and three fits, which must all answer with one identical line.
 */
#include "analysis/input_checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "analysis/exponential_fit.h"
#include "analysis/likelihood_ratio_bounds.h"
#include "analysis/lognormal_fit.h"
#include "analysis/rank_regression.h"
#include "analysis/weibull_mle.h"

namespace fiab::analysis {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each row: a sample with one value out of its domain, and the line that
// names it. Before these checks such values reached the search and came
// back as "no maximum".
struct BadSample {
  const char* what;
  Sample sample;
  std::string reason;
};

TEST(CheckSample, NamesTheValueAndWhatIsWrong) {
  // The bad value sits in the third row behind two valid ones, so the expected text must say group
  // 3, counted from 1.
  const auto with = [](double bad) {
    return Sample{{{10, Observation::kFailure, 1},
                   {20, Observation::kFailure, 1},
                   {bad, Observation::kFailure, 1}},
                  {}};
  };
  const std::string must = ", dar trebuie sa fie un numar finit mai mare ca 0.";
  // Groups are numbered through the timed rows first and then the intervals: the backwards
  // interval follows one timed row and is group 2, while the negative start has none before it and
  // is group 1.
  const BadSample rows[] = {
      {"zero", with(0), "Timpul grupului 3 de unitati este 0" + must},
      {"negative", with(-5), "Timpul grupului 3 de unitati este -5" + must},
      {"nan", with(kNan), "Timpul grupului 3 de unitati este nedefinit (NaN)" + must},
      {"infinite", with(kInf), "Timpul grupului 3 de unitati este infinit" + must},
      {"no units", Sample{{{10, Observation::kFailure, 0}}, {}},
       "Numarul de unitati al grupului 1 este 0, dar trebuie sa fie cel putin 1."},
      {"interval backwards", Sample{{{10, Observation::kFailure, 1}}, {{30, 20, 1}}},
       "Sfarsitul intervalului grupului 2 de unitati este 20, dar trebuie sa fie mai mare "
       "decat inceputul lui, 30."},
      {"negative start", Sample{{}, {{-1, 20, 1}}},
       "Inceputul intervalului grupului 1 de unitati este -1, dar trebuie sa fie un numar "
       "finit, cel putin 0."},
  };
  for (const BadSample& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(CheckSample(row.sample).reason(), row.reason);
    // Every fit gives the same line.
    EXPECT_EQ(FitWeibullMle(row.sample).reason(), row.reason);
    EXPECT_EQ(FitLognormal(row.sample).reason(), row.reason);
    EXPECT_EQ(FitExponential(row.sample).reason(), row.reason);
  }
  // The same sample with a valid third time passes, so the refusals above come from the value
  // alone.
  EXPECT_TRUE(CheckSample(with(30)));
}

TEST(CheckConfidence, RefusesLevelsOutsideTheOpenUnitInterval) {
  const Sample sample{{{10, Observation::kFailure, 1},
                       {25, Observation::kFailure, 1},
                       {40, Observation::kFailure, 1}},
                      {}};
  const Result<WeibullMle> mle = FitWeibullMle(sample);
  const Result<ExponentialFit> exponential = FitExponential(sample);
  // Both fits must succeed first, since the loop dereferences them.
  ASSERT_TRUE(mle && exponential);
  for (const double level : {0.0, 1.0, -0.5, kNan}) {
    SCOPED_TRACE(level);
    const Result<WeibullLikelihoodRatioBounds> lr = LikelihoodRatioBounds(sample, *mle, level);
    ASSERT_FALSE(lr);
    // A result of 0 from rfind with start position 0 means the text begins with this prefix; the
    // rest varies with the level.
    EXPECT_EQ(lr.reason().rfind("Nivelul de incredere este ", 0), 0u) << lr.reason();
    EXPECT_EQ(ExponentialThetaBounds(sample, *exponential, level).reason(), lr.reason());
  }
}

TEST(CheckPlotPoints, NamesThePoint) {
  // The first point is valid and F = 1 is just outside the open interval, where ln(-ln(1 - F)) is
  // no longer finite.
  const PlotPoint points[] = {{10, 0.2}, {20, 1.0}};
  EXPECT_EQ(FitWeibullByRanks(points, FitMethod::kRry).reason(),
            "F al punctului 2 din grafic este 1, dar trebuie sa fie strict intre 0 si 1.");
}

}  // namespace
}  // namespace fiab::analysis
