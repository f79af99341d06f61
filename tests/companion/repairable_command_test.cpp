/*
 * Runs the repairable command, and the two plot kinds for repairable systems, on small fleets
 * whose results can be worked out by hand. In the CSV an F row is a failure and an E row ends a
 * system's observation; a system without an E row is observed up to its last failure. The tests
 * check the JSON, the printed table, the refusals and the charts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fiab {
namespace {

using Json = nlohmann::ordered_json;

// Three systems: A observed to 10, B to 6, C stopped at its last failure.
constexpr const char* kFleet =
    "system,time,event\nA,2,F\nA,5,F\nA,10,E\nB,5,F\nB,6,E\nC,1,F\nC,8,F\n";

TEST(RepairableCommand, JsonHoldsTheContractsKeysInOrder) {
  testing::CliFolder folder;
  folder.Write("fleet.csv", kFleet);
  const testing::CliRun run = folder.Run({"repairable", "fleet.csv", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Json is the ordered variant, which keeps keys as they stand in the text. The plain
  // nlohmann::json sorts them, and the checks of key order would then say nothing about the
  // output.
  const Json json = Json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"input", "systems", "failures", "confidence", "mcf",
                                            "power_law", "trend"}));
  EXPECT_EQ(json["systems"], 3);
  EXPECT_EQ(json["failures"], 5);
  // Five failures give four points because A and B both fail at 5. The steps are 1/3 at 1, 1/3 at
  // 2 and 2/3 at 5; by 8 B is no longer observed, so the last is 1/2, and the sum is 11/6.
  ASSERT_EQ(json["mcf"].size(), 4u);
  EXPECT_DOUBLE_EQ(json["mcf"][3]["mcf"].get<double>(), 11.0 / 6);
  EXPECT_EQ(json["power_law"]["bounds_method"], "fisher");
  std::vector<std::string> power_keys;
  for (const auto& [key, value] : json["power_law"].items()) power_keys.push_back(key);
  EXPECT_EQ(power_keys, (std::vector<std::string>{"beta", "lambda", "bounds", "bounds_method",
                                                  "intensity_at_end", "mtbf_at_end"}));
  // C ends at its own last failure, so that failure is left out. The other times sum to 2 + 5 + 5
  // + 1 = 13 against an expected 2*5 + 3 + 4 = 17, with variance (2*100 + 36 + 64) / 12 = 25,
  // hence (13 - 17) / 5 = -0.8.
  EXPECT_DOUBLE_EQ(json["trend"]["laplace"]["statistic"].get<double>(), -0.8);
  EXPECT_TRUE(folder.Files() == std::vector<std::string>{"fleet.csv"});
}

TEST(RepairableCommand, TableNamesItsConventionsAndMethods) {
  testing::CliFolder folder;
  folder.Write("fleet.csv", "system,time,event\nA,10,F\nA,40,F\nA,90,F\nA,160,F\nA,200,E\n");
  // A single system gets exact chi-square limits, while the fleet of three above reports "fisher".
  const testing::CliRun run = folder.Run({"repairable", "fleet.csv", "--confidence", "0.95"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* line :
       {"  incredere                                         bilaterala, C = 0.95\n",
        "  limitele                                          chi-patrat exacte "
        "(un singur sistem)\n",
        "  intensitatea la sfarsit (t = 200)"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
}

TEST(RepairableCommand, RefusalsAreOneLineAndWriteNothing) {
  // Each row: the input, the exit code and the line on stderr.
  const struct {
    const char* input;
    int exit_code;
    const char* message;
  } rows[] = {
      {"system,time,event\nA,5,E\nA,7,F\n", 2,
       "fiabilitate-cli: f.csv, linia 3, coloana 3: sistemul \"A\" are deja randul E; dupa el nu "
       "mai urmeaza defectari\n"},
      {"system,time,event\nA,5,E\nB,6,E\n", 3,
       "fiabilitate-cli: f.csv: Niciun sistem nu are defectari: nu este nimic de analizat.\n"},
  };
  for (const auto& row : rows) {
    testing::CliFolder folder;
    folder.Write("f.csv", row.input);
    const testing::CliRun run = folder.Run({"repairable", "f.csv", "--json"});
    EXPECT_EQ(run.exit_code, row.exit_code);
    EXPECT_EQ(run.err, row.message);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(folder.Files() == std::vector<std::string>{"f.csv"});
  }
}

TEST(RepairableCommand, PlotsTheMcfAndTheCrowAmsaaLine) {
  testing::CliFolder folder;
  folder.Write("fleet.csv", kFleet);
  for (const char* kind : {"mcf", "crow-amsaa"}) {
    const testing::CliRun run = folder.Run({"plot", "fleet.csv", "--kind", kind, "--out", "c.svg"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "c.svg: grafic 800 x 600\n");
    EXPECT_NE(folder.Read("c.svg").find("<svg"), std::string::npos);
  }
  // Every failure at its system's end: no power-law estimate, so no line to draw.
  folder.Write("ends.csv", "system,time,event\nA,4,F\nB,6,F\n");
  // The estimate of beta divides by the sum of ln(T/t) over the failures. Here that is ln(4/4) +
  // ln(6/6) = 0, so no finite value exists.
  const testing::CliRun refused =
      folder.Run({"plot", "ends.csv", "--kind", "crow-amsaa", "--out", "n.png"});
  EXPECT_EQ(refused.exit_code, 3);
  EXPECT_EQ(refused.err,
            "fiabilitate-cli: ends.csv: Graficul Crow-AMSAA nu poate fi desenat: Toate "
            "defectarile sunt la sfarsitul observarii sistemului lor: beta nu are o estimare "
            "finita.\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("n.png")));
}

}  // namespace
}  // namespace fiab
