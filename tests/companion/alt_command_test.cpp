/*
 * Runs the `alt` command from its words to its output, on small CSV files in a folder made for
 * each test, and checks the exit code, both output streams and the files left behind. The first
 * two tests share one good data set and look at the JSON and at the table. The parameterised test
 * takes one bad input per row and expects a refusal. The CSV has to be written before `Run`, which
 * is given its name as an argument.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "companion/cli_run.h"

namespace fiab::testing {
namespace {

// Three temperatures, every unit at 300 K still working at 2000 h.
constexpr const char* kArrheniusData =
    "time,state,count,stress\n"
    "1450,F,1,350\n2100,F,1,350\n2600,S,3,350\n"
    "310,F,1,400\n420,F,1,400\n515,F,1,400\n700,S,2,400\n"
    "60,F,1,450\n85,F,1,450\n120,F,1,450\n170,F,1,450\n"
    "2000,S,4,300\n";

TEST(AltCommand, JsonHoldsTheContractsKeysInOrder) {
  CliFolder folder;
  folder.Write("alt.csv", kArrheniusData);
  const CliRun run = folder.Run({"alt", "alt.csv", "--model", "arrhenius", "--life", "weibull",
                                 "--use", "330", "--at", "1000", "--json"});
  // Stops the test here on a refusal, so that the message on err is shown and not a parse error
  // from an empty output.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The ordered type keeps the keys as they were written; plain `nlohmann::json` sorts them by
  // name and the order could not be checked.
  const auto json = nlohmann::ordered_json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"input", "model", "life", "confidence", "a", "b", "shape",
                                      "parameters", "covariance", "bounds", "activation_energy_ev",
                                      "loglik", "aicc", "stresses", "common_shape_test", "use"}));
  EXPECT_DOUBLE_EQ(json["activation_energy_ev"].get<double>(),
                   json["b"].get<double>() * 8.617333262e-5);
  ASSERT_EQ(json["stresses"].size(), 4u);
  // The 300 row stands last in the file, so finding it at index 0 shows that the levels come out
  // ascending. Its four units are all suspended, which leaves nothing to fit; the 450 level at
  // index 3 has four failures and a fit of its own.
  EXPECT_EQ(json["stresses"][0]["stress"], 300);
  EXPECT_EQ(json["stresses"][0]["units"], 4);
  EXPECT_EQ(json["stresses"][0]["failures"], 0);
  EXPECT_TRUE(json["stresses"][0]["fit"].is_null());
  EXPECT_FALSE(json["stresses"][3]["fit"].is_null());
  // Three levels have failures (350, 400 and 450): three separate shapes against one common shape
  // give 3 - 1 = 2 degrees of freedom.
  EXPECT_EQ(json["common_shape_test"]["df"], 2);
  const auto& use = json["use"][0];
  EXPECT_EQ(use["stress"], 330);
  EXPECT_LT(use["bounds"][0].get<double>(), use["life"].get<double>());
  EXPECT_GT(use["bounds"][1].get<double>(), use["life"].get<double>());
  EXPECT_EQ(use["b_lives"][0]["p"], 10);
  EXPECT_EQ(use["reliability"][0]["t"], 1000);
  EXPECT_EQ(json["covariance"].size(), 3u);
}

TEST(AltCommand, TableNamesTheModelAndEachStress) {
  CliFolder folder;
  folder.Write("alt.csv", kArrheniusData);
  const CliRun run =
      folder.Run({"alt", "alt.csv", "--model", "power", "--life", "lognormal", "--use", "330"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("putere inversa"), std::string::npos);
  EXPECT_NE(run.out.find("sigma (comun)"), std::string::npos);
  EXPECT_NE(run.out.find("La stresul de utilizare 330"), std::string::npos);
  // The activation energy belongs to the Arrhenius model, so a power-law table must not show it.
  EXPECT_EQ(run.out.find("energia de activare"), std::string::npos);
}

struct BadAlt {
  const char* name;
  std::string data;
  std::vector<std::string> extra;
  // 2 for a fault in the file's text or in an option, 3 for readable data that cannot be analysed.
  int exit_code;
  std::string message;  // a part of the one line on stderr
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `BadAlt`.
void PrintTo(const BadAlt& c, std::ostream* os) { *os << c.name; }

class AltRefuses : public ::testing::TestWithParam<BadAlt> {};

TEST_P(AltRefuses, WithOneLineAndNothingWritten) {
  const BadAlt& c = GetParam();
  CliFolder folder;
  folder.Write("alt.csv", c.data);
  std::vector<std::string> args{"alt", "alt.csv", "--model", "arrhenius", "--life", "weibull"};
  args.insert(args.end(), c.extra.begin(), c.extra.end());
  const CliRun run = folder.Run(args);
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"alt.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, AltRefuses,
    ::testing::Values(BadAlt{"ZeroStress",
                             "time,state,stress\n5,F,350\n6,F,0\n",
                             {},
                             2,
                             "alt.csv, linia 3, coloana 3: stresul \"0\""},
                      BadAlt{"NegativeStress",
                             "time,state,stress\n5,F,-350\n",
                             {},
                             2,
                             "linia 2, coloana 3: stresul \"-350\""},
                      BadAlt{"StressNotANumber",
                             "time;state;stress\n5;F;abc\n",
                             {},
                             2,
                             "linia 2, coloana 3: stresul \"abc\""},
                      BadAlt{"NoStressColumn", "time,state\n5,F\n", {}, 2, "antetul"},
                      BadAlt{"OneStress",
                             "time,state,stress\n5,F,350\n6,F,350\n",
                             {},
                             3,
                             "alt.csv: Datele au o singura treapta de stres"},
                      BadAlt{"OneStressWithFailures",
                             "time,state,stress\n5,F,350\n6,F,350\n9,S,300\n",
                             {},
                             3,
                             "alt.csv: Mai putin de doua trepte de stres au defectari"},
                      BadAlt{"UseZero", kArrheniusData, {"--use", "0"}, 2, "--use"},
                      BadAlt{"UseNegative", kArrheniusData, {"--use", "-300"}, 2, "--use"},
                      BadAlt{"UseInfinite", kArrheniusData, {"--use", "inf"}, 2, "--use"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::testing
