#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/life_families.h"
#include "analysis/screening_sample.h"

namespace fiab::analysis {
namespace {

constexpr std::uint32_t kCopies = 16;

// Lives of a gamma law (shape 1.8, scale 500), each unit suspended at a
// time drawn uniformly below `censor_limit` if it has not failed by then.
std::vector<TimedUnits> DrawUnits(std::size_t units, double censor_limit, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::gamma_distribution<double> life(1.8, 500.0);
  std::uniform_real_distribution<double> censor(0.0, censor_limit);
  std::vector<TimedUnits> drawn;
  for (std::size_t i = 0; i < units; ++i) {
    const double t = life(random), c = censor(random);
    drawn.push_back(t <= c ? TimedUnits{t, Observation::kFailure, 1}
                           : TimedUnits{c, Observation::kSuspension, 1});
  }
  return drawn;
}

// Every unit as kCopies rows in shuffled order; with `failures_off_screening`
// the suspensions fill the rows the screening copy takes (every fourth of
// 2^16 rows), so that copy holds no failure to start a search from.
Sample AsShuffledRows(const std::vector<TimedUnits>& drawn, bool failures_off_screening) {
  Sample rows;
  for (const TimedUnits& units : drawn) {
    for (std::uint32_t copy = 0; copy < kCopies; ++copy) rows.timed.push_back(units);
  }
  std::shuffle(rows.timed.begin(), rows.timed.end(), std::mt19937(5));
  if (failures_off_screening) {
    std::vector<TimedUnits> suspended, rest;
    for (const TimedUnits& units : rows.timed) {
      (units.observation == Observation::kSuspension ? suspended : rest).push_back(units);
    }
    const std::size_t stride = rows.timed.size() / kScreeningRows;
    std::size_t next_suspended = 0, next_rest = 0;
    for (std::size_t row = 0; row < rows.timed.size(); ++row) {
      const bool screened = row % stride == 0 && next_suspended < suspended.size();
      rows.timed[row] =
          screened || next_rest == rest.size() ? suspended[next_suspended++] : rest[next_rest++];
    }
  }
  return rows;
}

Sample AsGroupedRows(const std::vector<TimedUnits>& drawn) {
  Sample grouped;
  for (const TimedUnits& units : drawn) {
    grouped.timed.push_back({units.time, units.observation, kCopies});
  }
  return grouped;
}

std::size_t FailureRows(const Sample& sample) {
  return static_cast<std::size_t>(std::count_if(
      sample.timed.begin(), sample.timed.end(),
      [](const TimedUnits& units) { return units.observation == Observation::kFailure; }));
}

void ExpectRelativelyNear(double value, double expected, double tolerance,
                          const std::string& what) {
  EXPECT_NEAR(value, expected, tolerance * std::fabs(expected)) << what;
}

struct ScreenedCase {
  const char* name;
  double censor_limit;
  bool failures_off_screening;
};

// A sample of 2^16 rows is screened (its search starts on a thinned copy
// and its bounds use the cheaper differences); the same units as one row of
// 16 each are not. Both reach the same maximum, the same information and the
// same likelihood-ratio bounds, to the tolerances of the search and of the
// bounds, also when the thinned copy has no failure to start from.
TEST(GammaFit, ScreenedLargeSampleReachesTheMaximumOfItsGroupedTwin) {
  const ScreenedCase cases[] = {
      {"LightlyCensored", 3000.0, false},
      {"HeavilyCensored", 1200.0, false},
      {"ScreeningCopyWithoutFailures", 1200.0, true},
  };
  for (const ScreenedCase& c : cases) {
    const std::vector<TimedUnits> drawn = DrawUnits(4096, c.censor_limit, 11);
    const Sample rows = AsShuffledRows(drawn, c.failures_off_screening);
    const Sample grouped = AsGroupedRows(drawn);
    const std::optional<Sample> screening = ScreeningSample(rows);
    ASSERT_TRUE(screening.has_value()) << c.name;
    ASSERT_FALSE(ScreeningSample(grouped).has_value()) << c.name;
    if (c.failures_off_screening) {
      ASSERT_EQ(FailureRows(*screening), 0u) << c.name;
    }

    const Result<FamilyFit> screened = kGammaRow.fit(rows, 0.9);
    const Result<FamilyFit> direct = kGammaRow.fit(grouped, 0.9);
    ASSERT_TRUE(screened) << c.name << ": " << screened.reason();
    ASSERT_TRUE(direct) << c.name << ": " << direct.reason();
    const ModelFit& s = screened->model;
    const ModelFit& d = direct->model;
    ExpectRelativelyNear(s.loglik, d.loglik, 1e-12, std::string(c.name) + " lnL");
    for (std::size_t i = 0; i < 2; ++i) {
      ExpectRelativelyNear(s.parameters[i], d.parameters[i], 1e-9, std::string(c.name) + " p");
    }
    for (std::size_t i = 0; i < 4; ++i) {
      ExpectRelativelyNear(s.covariance[i], d.covariance[i], 1e-6, std::string(c.name) + " cov");
    }
    ASSERT_TRUE(screened->likelihood_ratio.has_value()) << c.name;
    ASSERT_TRUE(direct->likelihood_ratio.has_value()) << c.name;
    for (std::size_t i = 0; i < 2; ++i) {
      const Bounds& a = (*screened->likelihood_ratio)[i];
      const Bounds& b = (*direct->likelihood_ratio)[i];
      ExpectRelativelyNear(a.lower, b.lower, 1e-10, std::string(c.name) + " lower");
      ExpectRelativelyNear(a.upper, b.upper, 1e-10, std::string(c.name) + " upper");
    }
  }
}

}  // namespace
}  // namespace fiab::analysis
