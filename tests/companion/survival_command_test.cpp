#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// Units entered late among units watched from the start.
constexpr const char* kDelayed =
    "time,state,entry\n120,F,50\n180,F,\n250,F,150\n320,S,200\n400,F,100\n610,F,400\n"
    "700,F,\n90,F,60\n";

// The plot points of `analyze` and the rows of `survival` are one estimate:
// with delayed entry too, km points are 1 - R and na points 1 - exp(-H) of
// the survival rows, at the same times (a point with F = 1 left out).
TEST(Survival, AnalyzePointsWithDelayedEntryAreTheSurvivalRows) {
  CliFolder folder;
  folder.Write("delayed.csv", kDelayed);
  const CliRun survival = folder.Run({"survival", "delayed.csv", "--json"});
  ASSERT_EQ(survival.exit_code, 0) << survival.err;
  const Json rows = Json::parse(survival.out);
  // At 90 the units of 180 and 700 and those entered at 50 and 60; at 120
  // the one entered at 100 too, the one of 90 gone.
  EXPECT_EQ(rows["rows"][0]["at_risk"], 4);
  EXPECT_EQ(rows["rows"][1]["t"], 120.0);
  EXPECT_EQ(rows["rows"][1]["at_risk"], 4);
  EXPECT_EQ(rows["rows"][2]["at_risk"], 4);
  for (const char* ranks : {"km", "na"}) {
    SCOPED_TRACE(ranks);
    const CliRun analyze = folder.Run({"analyze", "delayed.csv", "--ranks", ranks, "--json"});
    ASSERT_EQ(analyze.exit_code, 0) << analyze.err;
    const Json points = Json::parse(analyze.out)["points"];
    const bool km = std::string(ranks) == "km";
    const Json& expected = km ? rows["rows"] : rows["nelson_aalen"];
    ASSERT_EQ(points.size(), expected.size() - (km ? 1 : 0)) << "F = 1 is left out";
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i]["t"], expected[i]["t"]);
      const double F =
          km ? expected[i]["F"].get<double>() : -std::expm1(-expected[i]["H"].get<double>());
      EXPECT_EQ(points[i]["F"].get<double>(), F);
    }
  }
}

// Each row: delayed data, and what the table must say of it.
struct DelayedNoteCase {
  const char* what;
  const char* csv;
  std::vector<std::string> notes;
  std::vector<std::string> absent;
};

TEST(Survival, TableSaysWhatDelayedEntryMadeOfTheEstimate) {
  const std::string delayed = "intrare intarziata: ";
  const std::string all_late = "toate unitatile au intrat tarziu";
  const std::string gap = "nicio unitate nu a ramas la risc";
  const DelayedNoteCase rows[] = {
      {"none delayed", kRightCensored, {}, {delayed, all_late, gap}},
      {"some delayed", kDelayed, {delayed + "6 unitati"}, {all_late, gap}},
      {"every unit delayed",
       "time,state,entry\n10,F,5\n30,F,20\n40,S,2\n",
       {delayed + "3 unitati", all_late + ": estimarea este conditionata de supravietuirea pana "
                                          "la prima intrare, t = 2"},
       {gap}},
      // The unit of 10 was alone at risk; the others entered at 20.
      {"a gap", "time,state,entry\n10,F,\n30,F,20\n40,S,20\n", {"dupa t = 10 " + gap}, {all_late}},
  };
  CliFolder folder;
  for (const DelayedNoteCase& row : rows) {
    SCOPED_TRACE(row.what);
    folder.Write("data.csv", row.csv);
    const CliRun run = folder.Run({"survival", "data.csv"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const std::string& note : row.notes)
      EXPECT_NE(run.out.find(note), std::string::npos) << note;
    for (const std::string& note : row.absent)
      EXPECT_EQ(run.out.find(note), std::string::npos) << note;
    EXPECT_EQ(run.out.find("nan"), std::string::npos);
  }
}

// After the risk set empties, R stays 0 without bounds: JSON nulls, no NaN.
TEST(Survival, ARiskSetThatEmptiesGivesRZeroAndNullBounds) {
  CliFolder folder;
  folder.Write("gap.csv", "time,state,entry\n10,F,\n30,F,20\n40,S,20\n");
  const CliRun run = folder.Run({"survival", "gap.csv", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json json = Json::parse(run.out);
  ASSERT_EQ(json["rows"].size(), 2u);
  EXPECT_EQ(json["rows"][1]["at_risk"], 2);
  for (const Json& row : json["rows"]) {
    EXPECT_EQ(row["R"], 0.0);
    EXPECT_TRUE(row["bounds"].is_null());
  }
  EXPECT_EQ(json["nelson_aalen"][1]["H"], 1.5);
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
