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

// An accelerated test in an oven: three temperatures (K) with failures, the
// use temperature 300 K with survivors only.
constexpr const char* kOven =
    "time,state,count,stress\n1450,F,1,350\n2100,F,1,350\n2600,S,3,350\n310,F,1,400\n"
    "420,F,1,400\n515,F,1,400\n700,S,2,400\n60,F,1,450\n85,F,1,450\n120,F,1,450\n"
    "170,F,1,450\n2000,S,4,300\n";

// Six units at each of four voltages.
constexpr const char* kVoltages =
    "time,state,stress\n286,F,10\n290,F,10\n719,F,10\n164,F,10\n479,F,10\n167,F,10\n"
    "324,F,15\n207,F,15\n368,F,15\n145,F,15\n228,F,15\n162,F,15\n62.9,F,20\n97.8,F,20\n"
    "48.5,F,20\n76.2,F,20\n129,F,20\n93.6,F,20\n42.4,F,25\n156,F,25\n53.6,F,25\n38.8,F,25\n"
    "56.4,F,25\n40.1,F,25\n";

// A third of the units fail, the rest still work long after.
constexpr const char* kDefective =
    "time,state,count\n1.34,F,1\n13.6,F,2\n24.9,F,1\n26.1,F,1\n29.3,F,1\n33.2,F,1\n"
    "33.5,F,1\n39.9,F,1\n48.2,F,1\n50.1,F,1\n50.5,F,1\n74.8,F,1\n100,F,1\n300,S,26\n";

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
    {"paper_exponential",
     "bearings.csv",
     kBearings,
     {"--kind", "paper", "--distribution", "exponential"}},
    {"paper_lognormal_all",
     "bearings.csv",
     kBearings,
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
    {"weibull_paper_mixture",
     "mixture.csv",
     kTwoPopulations,
     {"--distribution", "weibull-mixture"}},
    {"weibull_paper_competing_modes",
     "mixture.csv",
     kTwoPopulations,
     {"--distribution", "weibull-cr"}},
    {"weibull_paper_defective", "defective.csv", kDefective, {"--distribution", "weibull-ds"}},
    {"failed_fraction_defective",
     "defective.csv",
     kDefective,
     {"--kind", "F", "--distribution", "weibull-ds"}},
    {"life_stress_arrhenius_weibull",
     "oven.csv",
     kOven,
     {"--model", "arrhenius", "--life", "weibull", "--kind", "life-stress", "--use", "300"}},
    {"stress_paper_arrhenius_weibull",
     "oven.csv",
     kOven,
     {"--model", "arrhenius", "--life", "weibull", "--kind", "paper"}},
    {"life_stress_power_lognormal",
     "voltages.csv",
     kVoltages,
     {"--model", "power", "--life", "lognormal", "--kind", "life-stress", "--use", "5"}},
    {"stress_paper_power_lognormal",
     "voltages.csv",
     kVoltages,
     {"--model", "power", "--life", "lognormal", "--kind", "paper"}},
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
