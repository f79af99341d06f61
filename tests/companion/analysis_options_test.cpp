/*
 * Feeds command-line words through the analysis option rows and checks the `AnalysisOptions` they
 * fill, then checks how those options and a read input become the input description for the
 * output. `Read` is the shared path: the rows and the one operand write into a local `options`,
 * which is returned once all words are read.
 */
#include "companion/analysis_options.h"

#include <gtest/gtest.h>

namespace fiab::companion {
namespace {

// The options as the analysis rows read `words` after the input's name.
AnalysisOptions Read(const std::vector<std::string>& words) {
  AnalysisOptions options;
  std::vector<Option> rows = AnalysisOptionRows(options);
  std::vector<Operand> operands{{"INTRARE", [&](std::string_view word) { options.input = word; }}};
  const Result<WordsRead> read = ReadWords("analyze", rows, operands, words);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns one.
  // After a failure the options read so far are still handed back.
  EXPECT_TRUE(read.has_value()) << read.reason();
  return options;
}

TEST(AnalysisOptions, DefaultsAreTheContractsWhenNothingIsGiven) {
  const AnalysisOptions options = Read({"d.csv"});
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
  // Mixes `--name value` with `--name=value` and puts the input's name between options, so neither
  // the spelling nor the position may matter. Repeated values keep their order: 100, then 2.5e3 =
  // 2500.
  const AnalysisOptions options =
      Read({"--distribution", "all", "--method=rrx", "--ranks", "na", "--confidence", "0.95",
            "--at", "100", "--b", "1", "LOT", "--at=2.5e3", "--b", "50", "--test-end", "1600",
            "--format", "lot"});
  EXPECT_EQ(options.input, "LOT");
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
  const AnalysisOptions options = Read({"LOT"});
  io::Input csv;
  // An input without a lot sample is described as CSV, although `options` is the same as for the
  // lots below.
  EXPECT_EQ(InfoOfInput(options, csv).format, InputFormat::kCsv);
  EXPECT_EQ(InfoOfInput(options, csv).test_end_source, TestEndSource::kNotApplicable);
  for (const TestEndSource source : {TestEndSource::kLastFailure, TestEndSource::kLastIntervalEnd,
                                     TestEndSource::kGiven, TestEndSource::kNotApplicable}) {
    io::Input lot;
    lot.lot_sample = io::LotSample{{}, 1600, source};
    // The name comes from the options; the test end and its source come from the lot sample and
    // must pass through unchanged.
    const AnalyzeInputInfo info = InfoOfInput(options, lot);
    EXPECT_EQ(info.name, "LOT");
    EXPECT_EQ(info.format, InputFormat::kLot);
    EXPECT_EQ(info.test_end_source, source);
    EXPECT_EQ(info.test_end, 1600);
  }
}

}  // namespace
}  // namespace fiab::companion
