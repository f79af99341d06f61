/*
 * Runs the `plan` command in a fresh folder and checks its JSON, its table and its refusals
 * against figures that can be worked out by hand. The options choose the kind of plan: R at a
 * mission time, the same with a Weibull beta that trades units for test time, or an MTBF under the
 * exponential law. No data file is written first, as a plan is computed from the options alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fiab {
namespace {

using Json = nlohmann::ordered_json;

// With one failure allowed, the chance of passing at R = 0.9 is 0.9^n + n x 0.1 x 0.9^(n-1). It is
// 0.1036 for 37 units and 0.0953 for 38, the first within 1 - 0.9. At a true R of 0.97 the same 38
// units pass with about 0.68.
TEST(PlanCommand, JsonOfABinomialPlan) {
  testing::CliFolder folder;
  const testing::CliRun run = folder.Run({"plan", "--R", "0.9", "--at", "100", "--confidence",
                                          "0.9", "--failures", "1", "--true-R", "0.97", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json json = Json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"R", "at", "confidence", "beta", "failures", "units",
                                            "test_time", "mtbf", "pass_probability"}));
  EXPECT_EQ(json["units"], 38.0);
  EXPECT_EQ(json["test_time"], 100.0);
  // Inputs that this plan does not use are written as null and keep their keys.
  EXPECT_TRUE(json["beta"].is_null());
  EXPECT_TRUE(json["mtbf"].is_null());
  EXPECT_LE(json["pass_probability"]["at_R"].get<double>(), 0.1);
  EXPECT_GT(json["pass_probability"]["at_true_R"].get<double>(), 0.5);
}

TEST(PlanCommand, WeibayesTestTimeAndTheExponentialTest) {
  testing::CliFolder folder;
  const testing::CliRun weibayes =
      folder.Run({"plan", "--R", "0.9", "--at", "100", "--confidence", "0.9", "--beta", "2",
                  "--test-time", "200", "--json"});
  ASSERT_EQ(weibayes.exit_code, 0) << weibayes.err;
  // Twice the mission time with beta = 2 counts as 2^2 = 4 missions, so R at 200 is 0.9^4 =
  // 0.6561. Without failures ln 0.1 / ln 0.6561 = 5.46, rounded up to 6.
  EXPECT_EQ(Json::parse(weibayes.out)["units"], 6.0);
  const testing::CliRun mtbf =
      folder.Run({"plan", "--mtbf", "100", "--confidence", "0.9", "--units", "4", "--json"});
  ASSERT_EQ(mtbf.exit_code, 0) << mtbf.err;
  // The total time for no failures is 100 x ln 10 = 230.2585, shared by four units.
  EXPECT_NEAR(Json::parse(mtbf.out)["test_time"].get<double>(), 230.2585 / 4, 1e-4);
  const testing::CliRun table = folder.Run({"plan", "--mtbf", "100", "--confidence", "0.9"});
  EXPECT_NE(table.out.find("2T/M = cuantila chi-patrat la C cu 2f+2 grade de libertate"),
            std::string::npos)
      << table.out;
}

TEST(PlanCommand, PlansThatCannotBeAskedOrMet) {
  // Each row: the options after "plan", the exit code and the line on stderr.
  const struct {
    // Exit code 2 marks options that are wrong or missing, 3 a well-formed plan that no test can
    // meet, such as 3 failures allowed among 3 units, which would always pass.
    std::vector<std::string> options;
    int exit_code;
    const char* message;
  } rows[] = {
      {{"--R", "1", "--at", "100", "--confidence", "0.9"},
       2,
       "fiabilitate-cli: --R: \"1\" nu este strict intre 0 si 1\n"},
      {{"--R", "0.9", "--at", "100", "--confidence", "0.9", "--test-time", "50"},
       2,
       "fiabilitate-cli: plan: fara --beta testul este la timpul misiunii: --test-time este "
       "--at sau lipseste\n"},
      {{"--R", "0.9", "--confidence", "0.9"},
       2,
       "fiabilitate-cli: plan: lipsesc --R r si --at t (sau --mtbf M)\n"},
      {{"--R", "0.9", "--at", "100", "--confidence", "0.9", "--beta", "2", "--units", "3",
        "--failures", "3"},
       3,
       "fiabilitate-cli: plan: Planul nu poate fi atins: 3 defectari admise din 3 unitati.\n"},
      {{"--R", "0.9", "--at", "100", "--confidence", "0.9", "--units", "10", "--failures", "1"},
       3,
       "fiabilitate-cli: plan: Planul nu poate fi atins: un test la timpul misiunii cere cel "
       "putin 38 unitati.\n"},
  };
  for (const auto& row : rows) {
    testing::CliFolder folder;
    std::vector<std::string> args{"plan"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    const testing::CliRun run = folder.Run(args);
    EXPECT_EQ(run.exit_code, row.exit_code) << row.message;
    // The whole of stderr is compared, so nothing may come before or after the message.
    EXPECT_EQ(run.err, row.message);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace fiab
