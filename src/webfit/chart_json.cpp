/*
 * Copies a chart model into one JSON object, built from the inside out: enum names first, then
 * point lists and axes, then the object that holds them. The helpers keep no state and only read
 * the chart. An empty list in the model still appears under its key, so a reader can rely on each
 * key being present.
 */
#include "webfit/chart_json.h"

namespace fiab::webfit {
namespace {

using nlohmann::json;

// The linear case leaves the switch instead of returning, so the last return serves it and a value
// outside the enum alike. With no default label, a compiler can still warn about an enumerator
// that is not handled.
const char* ScaleName(io::AxisScale scale) {
  switch (scale) {
    case io::AxisScale::kLog:
      return "log";
    case io::AxisScale::kWeibull:
      return "weibull";
    case io::AxisScale::kExponential:
      return "exponential";
    case io::AxisScale::kNormal:
      return "normal";
    case io::AxisScale::kLogistic:
      return "logistic";
    case io::AxisScale::kLinear:
      break;
  }
  return "linear";
}

const char* StyleName(io::CurveStyle style) {
  switch (style) {
    case io::CurveStyle::kMarks:
      return "marks";
    case io::CurveStyle::kReference:
      return "reference";
    case io::CurveStyle::kLine:
      break;
  }
  return "line";
}

json PointsJson(const std::vector<io::ChartPoint>& points) {
  // Starting from json::array() makes an empty vector come out as []; a default-constructed json
  // would be null.
  json list = json::array();
  for (const io::ChartPoint& point : points) list.push_back({point.x, point.y});
  return list;
}

json AxisJson(const io::ChartAxis& axis) {
  json ticks = json::array();
  for (const io::AxisTick& tick : axis.ticks) {
    // Braced pairs that each begin with a string become an object, whereas the two bare numbers in
    // PointsJson become an array.
    ticks.push_back({{"value", tick.value}, {"label", tick.label}});
  }
  return {{"title", axis.title},
          {"scale", ScaleName(axis.scale)},
          {"low", axis.low},
          {"high", axis.high},
          {"ticks", std::move(ticks)}};
}

}  // namespace

json ChartJson(const io::Chart& chart) {
  json fitted = json::array();
  for (const io::ChartCurve& curve : chart.fitted) {
    fitted.push_back({{"label", curve.label},
                      {"points", PointsJson(curve.points)},
                      {"style", StyleName(curve.style)}});
  }
  return {{"title", chart.title},
          {"x", AxisJson(chart.x)},
          {"y", AxisJson(chart.y)},
          {"points", PointsJson(chart.points)},
          {"edge_points", PointsJson(chart.edge_points)},
          {"estimate_line", PointsJson(chart.estimate_line)},
          {"estimate_lower", PointsJson(chart.estimate_lower)},
          {"estimate_upper", PointsJson(chart.estimate_upper)},
          {"fitted", std::move(fitted)},
          {"band_lower", PointsJson(chart.band_lower)},
          {"band_upper", PointsJson(chart.band_upper)},
          {"points_label", chart.points_label},
          {"edge_points_label", chart.edge_points_label},
          {"estimate_band_label", chart.estimate_band_label},
          {"band_label", chart.band_label},
          {"notes", chart.notes}};
}

}  // namespace fiab::webfit
