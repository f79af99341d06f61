#include "companion/historic_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/sorted_failures.h"
#include "analysis/unit_counts.h"
#include "data/lot_fixtures.h"
#include "data/lot_record.h"
#include "weibull/weibull_fitting.h"

namespace fiab::companion {
namespace {

std::optional<HistoricWeibull> HistoricOf(const analysis::Sample& sample) {
  return HistoricFit(analysis::SortedFailures(sample), analysis::CountUnits(sample).units);
}

// A failure-time lot as the companion reads it: its failures, and N - n units
// suspended at the last failure.
analysis::Sample SampleOf(const TestLot& lot) {
  analysis::Sample sample;
  for (int i = 1; i <= lot.FailureCount; ++i) {
    sample.timed.push_back(
        {static_cast<double>(lot.FailureTimes[i]), analysis::Observation::kFailure, 1});
  }
  const int suspended = lot.ComponentCount - lot.FailureCount;
  if (suspended > 0) {
    sample.timed.push_back({sample.timed.back().time, analysis::Observation::kSuspension,
                            static_cast<std::uint32_t>(suspended)});
  }
  return sample;
}

// The program's own fit of the shipped Weibull lots, to the last bit: the
// historic figures are what the program prints.
TEST(HistoricFit, IsTheProgramsFitOfTheSampleLots) {
  for (const char* name : {"LOTW1", "LOTW2"}) {
    SCOPED_TRACE(name);
    const std::optional<TestLot> lot = testing::WorkspaceLot(name);
    ASSERT_TRUE(lot);
    WeibullFit program;
    FitWeibull(*lot, program);
    DeriveWeibullParameters(*lot, program);
    const std::optional<HistoricWeibull> historic = HistoricOf(SampleOf(*lot));
    ASSERT_TRUE(historic);
    EXPECT_EQ(historic->beta, program.Beta);
    EXPECT_EQ(historic->eta, program.Ita);
  }
}

// The ranks count every unit, suspended ones too, wherever they stand: N = 10
// with failures at 100, 200, 300, 400 gives beta ~ 1.12 and ita ~ 827.
TEST(HistoricFit, CountsSuspendedUnitsInN) {
  analysis::Sample sample;
  for (const double t : {300.0, 100.0, 400.0, 200.0}) {
    sample.timed.push_back({t, analysis::Observation::kFailure, 1});
  }
  sample.timed.push_back({150.0, analysis::Observation::kSuspension, 6});
  const std::optional<HistoricWeibull> historic = HistoricOf(sample);
  ASSERT_TRUE(historic);
  EXPECT_NEAR(historic->beta, 1.12, 0.005);
  EXPECT_NEAR(historic->eta, 827.0, 0.5);
}

TEST(HistoricFit, NothingWithoutALine) {
  analysis::Sample one_time;
  one_time.timed = {{50, analysis::Observation::kFailure, 3},
                    {90, analysis::Observation::kSuspension, 1}};
  EXPECT_FALSE(HistoricOf(one_time));
  EXPECT_FALSE(HistoricOf(analysis::Sample{}));
}

// A tie is summed unit by unit up to 200 units, as the program sums its
// failures; a longer one (a CSV row's count may be billions) by runs of
// units at their middle rank, within 1e-7 of the sum unit by unit, and
// rows of 4e9 failures each give a line at once.
TEST(HistoricFit, SumsALongTieByRunsOfItsUnits) {
  const auto tied = [](std::uint32_t count) {
    analysis::Sample sample;
    for (const double t : {100.0, 200.0, 300.0}) {
      sample.timed.push_back({t, analysis::Observation::kFailure, count});
    }
    sample.timed.push_back({400.0, analysis::Observation::kSuspension, count});
    return sample;
  };
  const auto one_by_one = [](const analysis::Sample& tied_sample) {
    analysis::Sample sample;
    for (const analysis::TimedUnits& group : tied_sample.timed) {
      for (std::uint32_t i = 0; i < group.count; ++i)
        sample.timed.push_back({group.time, group.observation, 1});
    }
    return sample;
  };
  for (const std::uint32_t count : {200u, 50000u}) {
    SCOPED_TRACE(count);
    const std::optional<HistoricWeibull> runs = HistoricOf(tied(count));
    const std::optional<HistoricWeibull> units = HistoricOf(one_by_one(tied(count)));
    ASSERT_TRUE(runs && units);
    const double tolerance = count <= 200 ? 0.0 : 1e-7;
    EXPECT_NEAR(runs->beta, units->beta, tolerance * units->beta);
    EXPECT_NEAR(runs->eta, units->eta, tolerance * units->eta);
  }
  const std::optional<HistoricWeibull> billions = HistoricOf(tied(4'000'000'000u));
  ASSERT_TRUE(billions);
  EXPECT_GT(billions->beta, 0.0);
  EXPECT_TRUE(std::isfinite(billions->eta));
}

}  // namespace
}  // namespace fiab::companion
