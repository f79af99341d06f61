// The chart model as the page gets it: every field, every bit of a number.
#include "webfit/chart_json.h"

#include <gtest/gtest.h>

#include <utility>

namespace fiab::webfit {
namespace {

using nlohmann::json;

// Fills a chart with a different value in nearly every field, so that two fields swapped by the
// writer show up as a mismatch.
TEST(ChartJson, CarriesEveryFieldAndEveryBit) {
  io::Chart chart;
  chart.title = "Hartie Weibull";
  // The second tick has an empty label, which must arrive as "" and not be left out.
  chart.x = {"t", io::AxisScale::kLog, 10, 1000, {{10, "10"}, {100, ""}}};
  chart.y = {"F", io::AxisScale::kWeibull, 0.01, 0.99, {{0.5, "50"}}};
  // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3, so a writer that rounds to fewer digits
  // fails the exact comparisons below.
  chart.points = {{0.1 + 0.2, 1.0 / 3.0}};
  chart.edge_points = {{9, 0.999}};
  chart.estimate_line = {{1, 0.5}, {2, 0.25}};
  chart.estimate_lower = {{1, 0.4}};
  chart.estimate_upper = {{1, 0.6}};
  // One curve for each style checked; the checks find them by position, so the order matters.
  chart.fitted = {{"Weibull MLE", {{1, 2}, {3, 4}}, io::CurveStyle::kLine},
                  {"estimat", {{5, 6}}, io::CurveStyle::kMarks},
                  {"1:1", {{0, 0}, {1, 1}}, io::CurveStyle::kReference}};
  chart.band_lower = {{5, 6}};
  chart.band_upper = {{7, 8}};
  chart.points_label = "puncte";
  chart.band_label = "banda";
  chart.edge_points_label = "la margine";
  chart.estimate_band_label = "banda estimarii";
  chart.notes = {"nota"};
  // Going through text and back tests the printed digits too, not just the values held in the json
  // object.
  const json parsed = json::parse(ChartJson(chart).dump());
  // at() throws on a missing name, so a renamed or dropped field fails the test.
  EXPECT_EQ(parsed.at("title"), "Hartie Weibull");
  EXPECT_EQ(parsed.at("x").at("scale"), "log");
  EXPECT_EQ(parsed.at("y").at("scale"), "weibull");
  EXPECT_EQ(parsed.at("x").at("ticks").at(1).at("label"), "");
  EXPECT_EQ(parsed.at("x").at("high").get<double>(), 1000);
  EXPECT_EQ(parsed.at("points").at(0).at(0).get<double>(), 0.1 + 0.2);
  EXPECT_EQ(parsed.at("points").at(0).at(1).get<double>(), 1.0 / 3.0);
  EXPECT_EQ(parsed.at("fitted").at(0).at("points").size(), 2u);
  EXPECT_EQ(parsed.at("fitted").at(0).at("style"), "line");
  EXPECT_EQ(parsed.at("fitted").at(1).at("style"), "marks");
  EXPECT_EQ(parsed.at("fitted").at(2).at("style"), "reference");
  EXPECT_EQ(parsed.at("edge_points").at(0).at(1).get<double>(), 0.999);
  EXPECT_EQ(parsed.at("estimate_line").size(), 2u);
  EXPECT_EQ(parsed.at("estimate_lower").at(0).at(1).get<double>(), 0.4);
  EXPECT_EQ(parsed.at("estimate_upper").at(0).at(1).get<double>(), 0.6);
  EXPECT_EQ(parsed.at("edge_points_label"), "la margine");
  EXPECT_EQ(parsed.at("estimate_band_label"), "banda estimarii");
  EXPECT_EQ(parsed.at("band_upper").at(0).at(1).get<double>(), 8);
  EXPECT_EQ(parsed.at("points_label"), "puncte");
  EXPECT_EQ(parsed.at("band_label"), "banda");
  EXPECT_EQ(parsed.at("notes"), json::array({"nota"}));
  // Every field, and only those, under its name.
  EXPECT_EQ(parsed.size(), 16u);
  // The scale names are compared on the json object directly, as no number formatting is involved;
  // only the y axis is varied.
  const std::pair<io::AxisScale, const char*> scales[] = {
      {io::AxisScale::kLinear, "linear"},   {io::AxisScale::kLog, "log"},
      {io::AxisScale::kWeibull, "weibull"}, {io::AxisScale::kExponential, "exponential"},
      {io::AxisScale::kNormal, "normal"},   {io::AxisScale::kLogistic, "logistic"}};
  for (const auto& [scale, name] : scales) {
    chart.y.scale = scale;
    EXPECT_EQ(ChartJson(chart).at("y").at("scale"), name);
  }
}

}  // namespace
}  // namespace fiab::webfit
