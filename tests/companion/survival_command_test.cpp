#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_run.h"

namespace fiab::testing {
namespace {

using Json = nlohmann::ordered_json;

// Three failures, one suspended between them, two at the end.
constexpr const char* kRightCensored = "time,state\n10,F\n20,S\n30,F\n30,F\n40,S\n40,S\n";
// Two in (0,3], one in (2,5], three in (4,7], one working at 5.
constexpr const char* kIntervals = "start,end,count\n0,3,2\n2,5,1\n4,7,3\n5,,1\n";

TEST(Survival, GivesKaplanMeierAndNelsonAalenRowsPerFailureTime) {
  CliFolder folder;
  folder.Write("lot.csv", kRightCensored);
  const CliRun run = folder.Run({"survival", "lot.csv", "--json", "--confidence", "0.95"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json json = Json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"input", "method", "confidence", "rows", "nelson_aalen"}));
  EXPECT_EQ(json["method"], "kaplan-meier");
  EXPECT_EQ(json["confidence"], 0.95);
  ASSERT_EQ(json["rows"].size(), 2U);
  // R(10) = 5/6, R(30) = 5/6 x (1 - 2/4) = 5/12.
  EXPECT_EQ(json["rows"][0]["t"], 10.0);
  EXPECT_EQ(json["rows"][0]["at_risk"], 6);
  EXPECT_EQ(json["rows"][1]["at_risk"], 4);
  EXPECT_EQ(json["rows"][1]["failures"], 2);
  EXPECT_NEAR(json["rows"][1]["R"].get<double>(), 5.0 / 12, 1e-15);
  EXPECT_NEAR(json["rows"][1]["F"].get<double>(), 7.0 / 12, 1e-15);
  EXPECT_LT(json["rows"][1]["bounds"][0].get<double>(), 5.0 / 12);
  EXPECT_GT(json["rows"][1]["bounds"][1].get<double>(), 5.0 / 12);
  // H(30) = 1/6 + 2/4.
  ASSERT_EQ(json["nelson_aalen"].size(), 2U);
  EXPECT_NEAR(json["nelson_aalen"][1]["H"].get<double>(), 1.0 / 6 + 0.5, 1e-15);
}

TEST(Survival, GivesTurnbullsIntervalsForIntervalData) {
  CliFolder folder;
  folder.Write("grouped.csv", kIntervals);
  const CliRun run = folder.Run({"survival", "grouped.csv", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json json = Json::parse(run.out);
  EXPECT_EQ(json["method"], "turnbull");
  EXPECT_TRUE(json["nelson_aalen"].is_null());
  ASSERT_EQ(json["rows"].size(), 3U);
  // (2,3], (4,5], (5,7]: lnL = 2 ln p1 + ln(p1 + p2) + 3 ln(p2 + p3) + ln p3,
  // largest at (0.4, 0.1, 0.5).
  const std::vector<std::array<double, 4>> expected{
      {2, 3, 0.4, 0.4}, {4, 5, 0.1, 0.5}, {5, 7, 0.5, 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Json& row = json["rows"][i];
    EXPECT_EQ(row["start"], expected[i][0]);
    EXPECT_EQ(row["end"], expected[i][1]);
    EXPECT_NEAR(row["mass"].get<double>(), expected[i][2], 1e-8);
    EXPECT_NEAR(row["F"].get<double>(), expected[i][3], 1e-8);
  }
}

TEST(Survival, TableNamesTheEstimateAndItsBounds) {
  CliFolder folder;
  folder.Write("lot.csv", kRightCensored);
  folder.Write("grouped.csv", "start,end,count\n0,3,1\n5,,1\n");
  const CliRun km = folder.Run({"survival", "lot.csv"});
  ASSERT_EQ(km.exit_code, 0) << km.err;
  EXPECT_NE(km.out.find("Kaplan-Meier: R(t) cu varianta Greenwood, limite pe log(-log R)"),
            std::string::npos);
  EXPECT_NE(km.out.find("Nelson-Aalen: H(t) cu varianta Aalen"), std::string::npos);
  const CliRun turnbull = folder.Run({"survival", "grouped.csv"});
  ASSERT_EQ(turnbull.exit_code, 0) << turnbull.err;
  EXPECT_NE(turnbull.out.find("Turnbull"), std::string::npos);
  EXPECT_NE(turnbull.out.find("infinit"), std::string::npos) << "the interval after 5 has no end";
}

TEST(Survival, RefusesDataWithoutAFailureWithExitThree) {
  CliFolder folder;
  folder.Write("none.csv", "time,state\n10,S\n20,S\n");
  const CliRun run = folder.Run({"survival", "none.csv", "--json"});
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("nicio defectare"), std::string::npos);
}

}  // namespace
}  // namespace fiab::testing
