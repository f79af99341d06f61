#include "companion/analysis_options.h"

#include <gtest/gtest.h>

namespace fiab::companion {
namespace {

AnalysisOptionTexts Input(const std::string& name) {
  AnalysisOptionTexts texts;
  texts.input = name;
  return texts;
}

AnalysisOptions Read(const AnalysisOptionTexts& texts) {
  const Result<AnalysisOptions> read = ReadAnalysisOptions(texts);
  EXPECT_TRUE(read.has_value()) << read.reason();
  return !read ? AnalysisOptions{} : *read;
}

TEST(AnalysisOptions, DefaultsAreTheContractsWhenNothingIsGiven) {
  const AnalysisOptions options = Read(Input("d.csv"));
  EXPECT_EQ(options.input, "d.csv");
  EXPECT_EQ(options.format, io::InputFormat::kByName);
  EXPECT_FALSE(options.test_end.has_value());
  EXPECT_EQ(options.request.distribution, analysis::Distribution::kWeibull);
  EXPECT_EQ(options.request.method, analysis::FitMethod::kMle);
  EXPECT_EQ(options.request.ranks, analysis::RankMethod::kBenard);
  EXPECT_EQ(options.request.confidence, 0.90);
  EXPECT_TRUE(options.request.reliability_times.empty());
  EXPECT_EQ(options.request.b_life_percents, std::vector<double>{10});
}

TEST(AnalysisOptions, EveryOptionReachesTheRequestAndRepeatsAddUp) {
  AnalysisOptionTexts texts = Input("LOT");
  texts.distribution = "all";
  texts.method = "rrx";
  texts.ranks = "na";
  texts.confidence = "0.95";
  texts.at = {"100", "2.5e3"};
  texts.b = {"1", "50"};
  texts.test_end = "1600";
  texts.format = "lot";
  const AnalysisOptions options = Read(texts);
  EXPECT_EQ(options.format, io::InputFormat::kLot);
  EXPECT_EQ(options.test_end, 1600);
  EXPECT_EQ(options.request.distribution, analysis::Distribution::kAll);
  EXPECT_EQ(options.request.method, analysis::FitMethod::kRrx);
  EXPECT_EQ(options.request.ranks, analysis::RankMethod::kNelsonAalen);
  EXPECT_EQ(options.request.confidence, 0.95);
  EXPECT_EQ(options.request.reliability_times, (std::vector<double>{100, 2500}));
  // Given B-lives take the place of the default 10 %.
  EXPECT_EQ(options.request.b_life_percents, (std::vector<double>{1, 50}));
}

TEST(AnalysisOptions, TheInputInfoSaysWhereALotsSurvivorsWereSuspended) {
  const AnalysisOptions options = Read(Input("LOT"));
  io::Input csv;
  EXPECT_EQ(InfoOfInput(options, csv).format, InputFormat::kCsv);
  EXPECT_EQ(InfoOfInput(options, csv).test_end_source, TestEndSource::kNotApplicable);
  const std::vector<std::pair<io::TestEndSource, TestEndSource>> sources{
      {io::TestEndSource::kLastFailure, TestEndSource::kLastFailure},
      {io::TestEndSource::kLastInterval, TestEndSource::kLastIntervalEnd},
      {io::TestEndSource::kGiven, TestEndSource::kOption},
      {io::TestEndSource::kNone, TestEndSource::kNotApplicable},
  };
  for (const auto& [read, told] : sources) {
    io::Input lot;
    lot.lot_sample = io::LotSample{{}, 1600, read};
    const AnalyzeInputInfo info = InfoOfInput(options, lot);
    EXPECT_EQ(info.name, "LOT");
    EXPECT_EQ(info.format, InputFormat::kLot);
    EXPECT_EQ(info.test_end_source, told);
    EXPECT_EQ(info.test_end, 1600);
  }
}

}  // namespace
}  // namespace fiab::companion
