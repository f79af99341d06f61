// The companion's charts, each drawn from a small data set and compared
// pixel by pixel with its stored PNG in tests/golden/charts/. On a mismatch
// the actual chart and a picture of the differing pixels are written to the
// build tree (golden-failures/). After a person has looked at them,
// tools/update_golden_pictures.sh stores the new charts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli_run.h"
#include "support/golden_picture.h"

namespace fiab {
namespace {

namespace fs = std::filesystem;

// Ten failures and two units still working at 160.
constexpr const char* kBearings =
    "time,state\n25,F\n43,F\n55,F\n61,F\n72,F\n88,F\n97,F\n110,F\n128,F\n150,F\n160,S\n160,S\n";

// Infant mortality beside wear-out: a third of the units fail early.
constexpr const char* kTwoPopulations =
    "time,state\n2.57,F\n3.72,F\n3.827,F\n4.925,F\n5.264,F\n6.391,F\n13.27,F\n14.17,F\n20.69,F\n"
    "23.9,F\n57.77,F\n72.52,F\n79.24,F\n80.57,F\n87.15,F\n92.83,F\n102.6,F\n103.7,F\n115.2,F\n"
    "117.7,F\n119.6,F\n120.2,F\n125.7,F\n126.6,F\n126.8,F\n140.7,F\n145.1,F\n152.7,F\n154.8,F\n"
    "158.8,F\n160,S\n160,S\n";

// Seventeen failures from a law with gamma near 50, three suspensions.
constexpr const char* kLocated =
    "time,state\n78.3,F\n89.0,F\n89.6,F\n103.0,F\n116.6,F\n131.6,F\n133.0,F\n137.1,F\n137.6,F\n"
    "142.4,F\n145.2,F\n149.8,F\n156.9,F\n169.9,F\n172.4,F\n196.1,F\n212.1,F\n180,S\n230,S\n"
    "230,S\n";

// Three repairable systems: A observed to 10, B to 6, C stopped at its last
// failure.
constexpr const char* kFleet =
    "system,time,event\nA,2,F\nA,5,F\nA,10,E\nB,5,F\nB,6,E\nC,1,F\nC,8,F\n";

struct GoldenChart {
  const char* name;  // the stored chart is tests/golden/charts/<name>.png
  const char* input_name;
  const char* input;
  std::vector<std::string> options;
};

// One row per chart: its name, the data it is drawn from and the plot's
// options beyond the input and --out.
const GoldenChart kCharts[] = {
    {"weibull_paper_mle", "bearings.csv", kBearings, {}},
    {"weibull_paper_all", "bearings.csv", kBearings, {"--distribution", "all"}},
    {"paper_exponential", "bearings.csv", kBearings,
     {"--kind", "paper", "--distribution", "exponential"}},
    {"paper_lognormal_all", "bearings.csv", kBearings,
     {"--kind", "paper", "--paper", "lognormal", "--distribution", "all"}},
    {"paper_normal", "bearings.csv", kBearings, {"--kind", "paper", "--paper", "normal"}},
    {"paper_gumbel", "bearings.csv", kBearings, {"--kind", "paper", "--paper", "gumbel"}},
    {"pp_all", "bearings.csv", kBearings, {"--kind", "pp", "--distribution", "all"}},
    {"qq", "bearings.csv", kBearings, {"--kind", "qq"}},
    {"failed_fraction", "bearings.csv", kBearings, {"--kind", "F"}},
    {"reliability", "bearings.csv", kBearings, {"--kind", "R"}},
    {"density_all", "bearings.csv", kBearings, {"--kind", "f", "--distribution", "all"}},
    {"hazard", "bearings.csv", kBearings, {"--kind", "z"}},
    {"survival", "bearings.csv", kBearings, {"--kind", "survival"}},
    {"cumulative_hazard", "bearings.csv", kBearings, {"--kind", "H"}},
    {"paper_weibull3", "located.csv", kLocated, {"--kind", "paper", "--distribution", "weibull3"}},
    {"weibull_paper_mixture", "mixture.csv", kTwoPopulations,
     {"--distribution", "weibull-mixture"}},
    {"mcf", "fleet.csv", kFleet, {"--kind", "mcf"}},
    {"crow_amsaa", "fleet.csv", kFleet, {"--kind", "crow-amsaa"}},
};

fs::path StoredChart(const GoldenChart& chart) {
  return fs::path(FIAB_SOURCE_DIR) / "tests" / "golden" / "charts" /
         (std::string(chart.name) + ".png");
}

bool Updating() {
  const char* update = std::getenv("FIAB_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

class GoldenCharts : public ::testing::TestWithParam<GoldenChart> {};

TEST_P(GoldenCharts, ChartLooksAsStored) {
  const GoldenChart& chart = GetParam();
  testing::CliFolder folder;
  folder.Write(chart.input_name, chart.input);
  std::vector<std::string> args{"plot", chart.input_name, "--out", "chart.png"};
  args.insert(args.end(), chart.options.begin(), chart.options.end());
  const testing::CliRun run = folder.Run(args);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  if (Updating()) {
    fs::create_directories(StoredChart(chart).parent_path());
    fs::copy_file(folder.Path("chart.png"), StoredChart(chart),
                  fs::copy_options::overwrite_existing);
    return;
  }
  const auto stored = testing::ReadRgbPicture(StoredChart(chart));
  ASSERT_TRUE(stored.has_value()) << "no stored chart " << StoredChart(chart);
  const auto actual = testing::ReadRgbPicture(folder.Path("chart.png"));
  ASSERT_TRUE(actual.has_value());
  const long differing = testing::DifferingPixels(*stored, *actual);
  if (differing != 0) {
    const fs::path failures = fs::path(FIAB_BINARY_DIR) / "golden-failures";
    fs::create_directories(failures);
    fs::copy_file(folder.Path("chart.png"), failures / (std::string(chart.name) + ".actual.png"),
                  fs::copy_options::overwrite_existing);
    testing::WriteDifferencePicture(failures / (std::string(chart.name) + ".diff.png"), *stored,
                                    *actual);
  }
  EXPECT_EQ(differing, 0) << chart.name << ": see golden-failures/ in the build folder";
}

INSTANTIATE_TEST_SUITE_P(Named, GoldenCharts, ::testing::ValuesIn(kCharts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab
