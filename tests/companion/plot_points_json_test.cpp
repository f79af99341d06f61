#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "companion/cli_run.h"

namespace fiab::testing {
namespace {

// The JSON's points: one per failed unit for ordinary data, `{t, F}` only;
// a large tie is 16 points, each `{t, F, count}` with the units it stands
// for, so a count of 4e8 no longer writes 13 GB of points.
TEST(PlotPointsJson, ALargeTieIsFewPointsThatCountItsUnits) {
  CliFolder folder;
  folder.Write("d.csv", "time,state,count\n100,F,1000\n200,F,3\n300,S,5\n");
  const CliRun run = folder.Run({"analyze", "d.csv", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json points = nlohmann::json::parse(run.out).at("points");
  ASSERT_EQ(points.size(), 16u + 3u);
  std::uint64_t units = 0;
  for (const nlohmann::json& point : points) {
    units += point.value("count", std::uint64_t{1});
    EXPECT_EQ(point.size(), point.contains("count") ? 3u : 2u);
  }
  EXPECT_EQ(units, 1003u);
  EXPECT_TRUE(points[1].contains("count"));
  EXPECT_FALSE(points[0].contains("count"));  // the tie's first unit
  EXPECT_FALSE(points[18].contains("count"));

  folder.Write("e.csv", "time,state,count\n100,F,3\n200,F,1\n300,S,5\n");
  const CliRun ordinary = folder.Run({"analyze", "e.csv", "--json"});
  ASSERT_EQ(ordinary.exit_code, 0) << ordinary.err;
  EXPECT_EQ(ordinary.out.find("\"count\""), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(ordinary.out).at("points").size(), 4u);
}

}  // namespace
}  // namespace fiab::testing
