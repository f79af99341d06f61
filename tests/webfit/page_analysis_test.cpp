// The page's reply against the built companion run on the same file with
// the same options: the JSON and the table byte for byte, a refusal as the
// companion's own line.
#include "webfit/page_analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "companion/cli_run.h"
#include "platform/directory_folder.h"
#include "webfit/page_choices.h"

namespace fiab::webfit {
namespace {

using nlohmann::json;

constexpr const char* kCsv = "time,state,count\n120,F,1\n190,F,2\n250,S,1\n310,F,1\n400,S,3\n";

// The reply for `request` with the current directory set to the folder.
PageReply PageReplyIn(const testing::CliFolder& folder, const json& request) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path files = folder.Path("");
  std::filesystem::current_path(files);
  const DirectoryFolder directory(files);
  PageReply reply = AnalyzeForPage(request.dump(), directory);
  std::filesystem::current_path(before);
  return reply;
}

// The command line of the same request.
std::vector<std::string> ArgumentsOf(const json& request) {
  std::vector<std::string> args{"analyze", request.at("input").get<std::string>()};
  for (const auto& [key, value] : request.items()) {
    if (key == "input" || key == "kind" || key == "paper" || key == "bandwidth") continue;
    if (value.is_array()) {
      for (const auto& each : value) args.insert(args.end(), {"--" + key, each.get<std::string>()});
    } else {
      args.insert(args.end(), {"--" + key, value.get<std::string>()});
    }
  }
  return args;
}

struct PageCase {
  const char* what;
  json request;
};

TEST(PageAnalysis, RepliesAsTheCompanionDoes) {
  const PageCase cases[] = {
      {"defaults", {{"input", "d.csv"}}},
      {"every option",
       {{"input", "d.csv"},
        {"method", "rry"},
        {"ranks", "median"},
        {"confidence", "0.95"},
        {"at", {"100", "250.5"}},
        {"b", {"1", "50"}}}},
      {"all distributions", {{"input", "d.csv"}, {"distribution", "all"}, {"kind", "R"}}},
      {"a lot with its test end", {{"input", "LOTW1"}, {"test-end", "5000"}, {"kind", "z"}}},
      {"a lot read as CSV", {{"input", "LOTW1"}, {"format", "csv"}}},
      {"an option refused", {{"input", "d.csv"}, {"confidence", "1.5"}}},
      {"a CSV refused at its line and column", {{"input", "bad.csv"}}},
      {"a test end for a CSV", {{"input", "d.csv"}, {"test-end", "10"}}},
      {"no such file", {{"input", "absent.csv"}}},
  };
  const testing::CliFolder folder;
  folder.Write("d.csv", kCsv);
  folder.Write("bad.csv", "time,state,count\n120,F,1\n190,X,2\n");
  std::filesystem::copy_file(FIAB_SOURCE_DIR "/workspace/LOTW1", folder.Path("LOTW1"));
  for (const PageCase& page_case : cases) {
    SCOPED_TRACE(page_case.what);
    const PageReply reply = PageReplyIn(folder, page_case.request);
    std::vector<std::string> args = ArgumentsOf(page_case.request);
    const testing::CliRun table = folder.Run(args);
    args.push_back("--json");
    const testing::CliRun json_run = folder.Run(args);
    if (json_run.exit_code == 0) {
      EXPECT_EQ(reply.message, "");
      EXPECT_EQ(reply.json, json_run.out);
      EXPECT_EQ(reply.table, table.out);
      EXPECT_FALSE(json::parse(reply.chart).at("x").at("ticks").empty());
    } else {
      EXPECT_EQ(reply.message + "\n", json_run.err);
      EXPECT_EQ(reply.json, "");
    }
  }
}

TEST(PageAnalysis, ALotComesWithTheCsvConvertWrites) {
  const testing::CliFolder folder;
  std::filesystem::copy_file(FIAB_SOURCE_DIR "/workspace/LOTW1", folder.Path("LOTW1"));
  const PageReply reply = PageReplyIn(folder, {{"input", "LOTW1"}, {"test-end", "5000"}});
  const testing::CliRun convert = folder.Run({"convert", "LOTW1", "-", "--test-end", "5000"});
  ASSERT_EQ(convert.exit_code, 0);
  EXPECT_EQ(reply.csv, convert.out);
  folder.Write("d.csv", kCsv);
  EXPECT_EQ(PageReplyIn(folder, {{"input", "d.csv"}}).csv, "");
}

TEST(PageAnalysis, AnUnknownChartKindIsRefusedAsPlotRefusesIt) {
  const testing::CliFolder folder;
  folder.Write("d.csv", kCsv);
  const PageReply reply = PageReplyIn(folder, {{"input", "d.csv"}, {"kind", "pie"}});
  const testing::CliRun plot = folder.Run({"plot", "d.csv", "--out", "x.svg", "--kind", "pie"});
  EXPECT_EQ(reply.message + "\n", plot.err);
}

// Every choice the page lists is one the companion takes: each kind and each
// paper draws a chart of the data; each distribution, method, ranks and
// points value is no bad option to `analyze` and gives its JSON, or its
// reason when the data do not fit that model.
TEST(PageAnalysis, EveryListedChoiceIsTakenAsTheCompanionTakesIt) {
  const testing::CliFolder folder;
  folder.Write("d.csv", kCsv);
  std::filesystem::copy_file(FIAB_SOURCE_DIR "/workspace/LOTW1", folder.Path("LOTW1"));
  const json choices = json::parse(PageChoicesJson());
  for (const auto& [key, list] : choices.items()) {
    ASSERT_FALSE(list.empty()) << key;
    for (const json& choice : list) {
      const std::string name = choice.at("name");
      SCOPED_TRACE(key + "=" + name);
      EXPECT_FALSE(choice.at("label").get<std::string>().empty());
      json request{{"input", "d.csv"}, {key, name}};
      if (key == "paper") request["kind"] = "paper";
      if (key == "method" && name != "mle") request["ranks"] = "median";
      if (key == "format" && name == "lot") request["input"] = "LOTW1";
      const PageReply reply = PageReplyIn(folder, request);
      if (key == "kind" || key == "paper") {
        ASSERT_EQ(reply.message, "");
        EXPECT_FALSE(json::parse(reply.chart).contains("refused")) << reply.chart;
        continue;
      }
      std::vector<std::string> args = ArgumentsOf(request);
      args.push_back("--json");
      const testing::CliRun run = folder.Run(args);
      EXPECT_NE(run.exit_code, 2) << run.err;
      EXPECT_EQ(reply.json, run.out);
      EXPECT_EQ(reply.message.empty() ? "" : reply.message + "\n", run.err);
    }
  }
  // The companion's kinds of repairable systems and accelerated tests are
  // not of one sample's fits: not on the page.
  std::vector<std::string> kinds;
  for (const json& kind : choices.at("kind")) kinds.push_back(kind.at("name"));
  EXPECT_EQ(kinds, (std::vector<std::string>{"weibull", "paper", "pp", "qq", "F", "R", "f", "z",
                                             "survival", "H"}));
}

// The chart's own options are refused with plot's words: a paper without
// its kind, a bandwidth that is not a time.
TEST(PageAnalysis, ChartOptionsAreRefusedAsPlotRefusesThem) {
  const testing::CliFolder folder;
  folder.Write("d.csv", kCsv);
  const std::pair<json, std::vector<std::string>> cases[] = {
      {{{"kind", "R"}, {"paper", "normal"}}, {"--kind", "R", "--paper", "normal"}},
      {{{"kind", "paper"}, {"paper", "cauchy"}}, {"--kind", "paper", "--paper", "cauchy"}},
      {{{"kind", "z"}, {"bandwidth", "-1"}}, {"--kind", "z", "--bandwidth", "-1"}},
  };
  for (const auto& [options, words] : cases) {
    SCOPED_TRACE(options.dump());
    json request = options;
    request["input"] = "d.csv";
    std::vector<std::string> args{"plot", "d.csv", "--out", "x.svg"};
    args.insert(args.end(), words.begin(), words.end());
    const testing::CliRun plot = folder.Run(args);
    ASSERT_EQ(plot.exit_code, 2);
    EXPECT_EQ(PageReplyIn(folder, request).message + "\n", plot.err);
  }
}

// A paper and a bandwidth change the chart as they change plot's: the
// paper's title, the bandwidth in the legend.
TEST(PageAnalysis, PaperAndBandwidthReachTheChart) {
  const testing::CliFolder folder;
  folder.Write("d.csv", kCsv);
  const json normal = json::parse(
      PageReplyIn(folder, {{"input", "d.csv"}, {"kind", "paper"}, {"paper", "normal"}}).chart);
  EXPECT_EQ(normal.at("y").at("scale"), "normal");
  EXPECT_EQ(normal.at("x").at("scale"), "linear");
  const json by_rule = json::parse(PageReplyIn(folder, {{"input", "d.csv"}, {"kind", "z"}}).chart);
  const json set = json::parse(
      PageReplyIn(folder, {{"input", "d.csv"}, {"kind", "z"}, {"bandwidth", "77"}}).chart);
  EXPECT_NE(by_rule.at("estimate_line"), set.at("estimate_line"));
  EXPECT_NE(set.dump().find("77"), std::string::npos);
}

}  // namespace
}  // namespace fiab::webfit
