#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "companion/analyze_command.h"

namespace fiab::companion {
namespace {

using analysis::Observation;

// A random life test: exact failures, suspensions and intervals over six
// decades of time, ties and repeated counts included.
analysis::Sample RandomSample(std::mt19937& random) {
  std::uniform_int_distribution<int> rows(1, 12);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<std::uint32_t> count(1, 4);
  std::lognormal_distribution<double> time(3.0, 2.5);
  analysis::Sample sample;
  const int size = rows(random);
  const bool grouped = kind(random) == 0;
  for (int i = 0; i < size; ++i) {
    const double t = std::clamp(std::round(time(random) * 100.0) / 100.0, 0.01, 1e7);
    const int what = kind(random);
    if (grouped && what < 2) {
      const double start = what == 0 ? 0.0 : t;
      sample.intervals.push_back({start, start + t, count(random)});
    } else {
      sample.timed.push_back(
          {t, what == 3 ? Observation::kSuspension : Observation::kFailure, count(random)});
    }
  }
  return sample;
}

// The 300 samples of the sweep in six shards of 50, each a test of its own,
// so that a parallel run of the suite shares them out.
constexpr int kShards = 6;
constexpr int kShardTrials = 50;

class AnalyzeSweep : public ::testing::TestWithParam<int> {};

// Every random sample is analysed or refused cleanly, in every form: exit 0
// with figures and no NaN or infinity, or exit 3 with one line and nothing
// on the output.
TEST_P(AnalyzeSweep, EverySampleIsAnalysedOrRefused) {
  std::mt19937 random(20261223);
  const int first = GetParam() * kShardTrials;
  for (int trial = 0; trial < first; ++trial) RandomSample(random);
  const std::regex non_finite("\\b(nan|inf|infinity)\\b", std::regex::icase);
  int analysed = 0;
  for (int trial = first; trial < first + kShardTrials; ++trial) {
    const analysis::Sample sample = RandomSample(random);
    for (const auto method :
         {analysis::FitMethod::kMle, analysis::FitMethod::kRry, analysis::FitMethod::kRrx}) {
      analysis::AnalysisRequest request;
      request.distribution = analysis::Distribution::kAll;
      request.method = method;
      request.ranks = static_cast<analysis::RankMethod>(trial % 5);
      request.reliability_times = {1.0, 1e4};
      request.b_life_percents = {1.0, 50.0, 99.0};
      for (const OutputForm form : {OutputForm::kTable, OutputForm::kJson}) {
        std::ostringstream out, err;
        const int code = RunAnalyzeCommand(sample, request, {"sweep.csv"}, form, out, err);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::string written = out.str();
        const std::string refusal = err.str();
        if (code == 3) {
          EXPECT_EQ(written, "");
          EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '\n'), 1);
          // A refusal for a reason, never a method that gave up.
          EXPECT_EQ(refusal.find(kNumericalFailure), std::string::npos) << refusal;
          continue;
        }
        ++analysed;
        ASSERT_EQ(code, 0);
        EXPECT_EQ(refusal, "");
        EXPECT_FALSE(std::regex_search(written, non_finite)) << written;
        if (form == OutputForm::kJson) {
          const auto json = nlohmann::json::parse(written);
          // Every family is fitted or listed as refused, with its reason.
          ASSERT_EQ(json["fits"].size() + json["refused"].size(), 11u);
          for (const auto& fit : json["fits"]) {
            // A line's ln L is at its estimate, not at a maximum: a Gumbel
            // line may leave a unit so far in its right tail that ln R =
            // -exp(z) is beyond the doubles (z > 709.78). Only then is it
            // null, and AICc with it.
            if (fit["loglik"].is_null() && fit["method"] != "mle" &&
                fit["distribution"] == "gumbel") {
              double last = 0;
              for (const analysis::TimedUnits& units : sample.timed) {
                last = std::max(last, units.time);
              }
              const double mu = fit["parameters"]["mu"], sigma = fit["parameters"]["sigma"];
              EXPECT_GT((last - mu) / sigma, 709.78);
              EXPECT_TRUE(fit["aicc"].is_null());
            } else {
              EXPECT_TRUE(fit["loglik"].is_number()) << fit["distribution"] << fit["method"];
            }
            // Laws on the whole line, and weibull3 with a gamma below 0,
            // may put a B-life at or below 0: then it has no bounds.
            const bool whole_line = fit["distribution"] == "normal" ||
                                    fit["distribution"] == "gumbel" ||
                                    fit["distribution"] == "weibull3";
            for (const auto& life : fit["b_lives"]) {
              // A defective fraction p at or below the B-life's percent
              // never fails that much: no time, no bounds.
              if (fit["distribution"] == "weibull-ds" &&
                  fit["parameters"]["p"].get<double>() * 100 <= life["p"].get<double>()) {
                EXPECT_TRUE(life["t"].is_null());
                EXPECT_TRUE(life["bounds"].is_null());
                continue;
              }
              if (whole_line && life["t"].get<double>() <= 0.0) {
                EXPECT_TRUE(life["bounds"].is_null());
              } else {
                EXPECT_GT(life["t"].get<double>(), 0.0);
              }
            }
            for (const auto& at : fit["reliability"]) {
              EXPECT_GE(at["R"].get<double>(), 0.0);
              EXPECT_LE(at["R"].get<double>(), 1.0);
              if (at["bounds"].is_array()) {
                EXPECT_GE(at["bounds"][0].get<double>(), 0.0);
                EXPECT_LE(at["bounds"][1].get<double>(), 1.0);
              }
            }
          }
        }
      }
    }
  }
  // Most samples are analysed in every shard; the refusals, a few of the
  // 300, fall in some shards only and are checked where they occur.
  EXPECT_GT(analysed, 100 / kShards);
}

INSTANTIATE_TEST_SUITE_P(Shards, AnalyzeSweep, ::testing::Range(0, kShards));

}  // namespace
}  // namespace fiab::companion
