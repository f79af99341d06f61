// The chart model as the page gets it: every field, every bit of a number.
#include "webfit/chart_json.h"

#include <gtest/gtest.h>

namespace fiab::webfit {
namespace {

using nlohmann::json;

TEST(ChartJson, CarriesEveryFieldAndEveryBit) {
  io::Chart chart;
  chart.title = "Hartie Weibull";
  chart.x = {"t", io::AxisScale::kLog, 10, 1000, {{10, "10"}, {100, ""}}};
  chart.y = {"F", io::AxisScale::kWeibull, 0.01, 0.99, {{0.5, "50"}}};
  chart.points = {{0.1 + 0.2, 1.0 / 3.0}};
  chart.fitted = {{"Weibull MLE", {{1, 2}, {3, 4}}}};
  chart.band_lower = {{5, 6}};
  chart.band_upper = {{7, 8}};
  chart.points_label = "puncte";
  chart.band_label = "banda";
  chart.notes = {"nota"};
  const json parsed = json::parse(ChartJson(chart).dump());
  EXPECT_EQ(parsed.at("title"), "Hartie Weibull");
  EXPECT_EQ(parsed.at("x").at("scale"), "log");
  EXPECT_EQ(parsed.at("y").at("scale"), "weibull");
  EXPECT_EQ(parsed.at("x").at("ticks").at(1).at("label"), "");
  EXPECT_EQ(parsed.at("x").at("high").get<double>(), 1000);
  EXPECT_EQ(parsed.at("points").at(0).at(0).get<double>(), 0.1 + 0.2);
  EXPECT_EQ(parsed.at("points").at(0).at(1).get<double>(), 1.0 / 3.0);
  EXPECT_EQ(parsed.at("fitted").at(0).at("points").size(), 2u);
  EXPECT_EQ(parsed.at("band_upper").at(0).at(1).get<double>(), 8);
  EXPECT_EQ(parsed.at("points_label"), "puncte");
  EXPECT_EQ(parsed.at("band_label"), "banda");
  EXPECT_EQ(parsed.at("notes"), json::array({"nota"}));
  chart.x.scale = io::AxisScale::kLinear;
  EXPECT_EQ(ChartJson(chart).at("x").at("scale"), "linear");
}

}  // namespace
}  // namespace fiab::webfit
