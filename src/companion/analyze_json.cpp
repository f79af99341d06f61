#include "companion/analyze_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <future>
#include <span>
#include <string>
#include <thread>
#include <variant>

#include "companion/analyze_names.h"

namespace fiab::companion {
namespace {

using Json = nlohmann::ordered_json;

Json Number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

Json Number(const std::optional<double>& value) { return value ? Number(*value) : Json(nullptr); }

Json Pair(const std::optional<analysis::Bounds>& bounds) {
  if (!bounds) return nullptr;
  return Json::array({Number(bounds->lower), Number(bounds->upper)});
}

Json InputJson(const AnalyzeInputInfo& info) {
  const char* source = TestEndSourceName(info.test_end_source);
  return Json{{"file", info.name},
              {"format", FormatName(info.format)},
              {"test_end", source ? Number(info.test_end) : Json(nullptr)},
              {"test_end_source", source ? Json(source) : Json(nullptr)}};
}

Json BoundsJson(const FitReport& fit) {
  if (fit.bounds.empty()) return nullptr;
  Json bounds = Json::object();
  for (const BoundsSet& set : fit.bounds) {
    Json parameters = Json::object();
    for (const ParameterBounds& entry : set.parameters) {
      parameters[ParameterName(entry.parameter)] = Pair(entry.bounds);
    }
    bounds[BoundsMethodName(set.method)] = parameters;
  }
  return bounds;
}

Json FitJson(const FitReport& fit, const AnalysisReport& report,
             const analysis::AnalysisRequest& request, const AnalyzeInputInfo& info) {
  const auto* weibull = std::get_if<analysis::WeibullParameters>(&fit.fitted);
  const auto* exponential = std::get_if<analysis::ExponentialParameters>(&fit.fitted);
  const auto* lognormal = std::get_if<analysis::LognormalParameters>(&fit.fitted);
  auto parameter = [](const auto* family, auto field) {
    return family ? Number(family->*field) : Json(nullptr);
  };
  Json json;
  json["input"] = InputJson(info);
  json["units"] = report.counts.units;
  json["failures"] = report.counts.failures();
  json["suspensions"] = report.counts.suspensions;
  json["interval_censored"] = report.counts.interval_failures;
  json["distribution"] = DistributionName(fit.distribution);
  json["method"] = MethodName(fit.method);
  json["ranks"] = RanksName(request.ranks);
  json["confidence"] = Number(request.confidence);
  json["beta"] = parameter(weibull, &analysis::WeibullParameters::beta);
  json["eta"] = parameter(weibull, &analysis::WeibullParameters::eta);
  json["theta"] = parameter(exponential, &analysis::ExponentialParameters::theta);
  json["mu"] = parameter(lognormal, &analysis::LognormalParameters::mu);
  json["sigma"] = parameter(lognormal, &analysis::LognormalParameters::sigma);
  json["bounds"] = BoundsJson(fit);
  json["b_lives"] = Json::array();
  for (const BLife& life : fit.b_lives) {
    json["b_lives"].push_back(
        {{"p", Number(life.percent)}, {"t", Number(life.t)}, {"bounds", Pair(life.bounds)}});
  }
  json["reliability"] = Json::array();
  for (const ReliabilityAt& at : fit.reliability) {
    json["reliability"].push_back(
        {{"t", Number(at.t)}, {"R", Number(at.R)}, {"bounds", Pair(at.bounds)}});
  }
  json["rho"] = Number(fit.rho);
  json["loglik"] = Number(fit.loglik);
  json["aicc"] = Number(fit.aicc);
  json["ks"] = fit.goodness ? Json{{"d", Number(fit.goodness->ks_distance)},
                                   {"p", Number(fit.goodness->ks_p.p)}}
                            : Json(nullptr);
  json["ad"] = fit.goodness ? Number(fit.goodness->anderson_darling) : Json(nullptr);
  json["points"] = nullptr;  // its place: WriteFit streams the points there
  json["historic"] = report.historic ? Json{{"beta", Number(report.historic->beta)},
                                            {"eta", Number(report.historic->eta)}}
                                     : Json(nullptr);
  return json;
}

// The shortest text that reads back as the same double, or null when not
// finite, appended to `text`.
void AppendNumber(double value, std::string& text) {
  if (!std::isfinite(value)) {
    text += "null";
    return;
  }
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

// The JSON text of a run of points, in `text` (cleared first, its storage
// kept); `first` says whether the run begins the array (no comma before its
// first point).
std::string PointsText(std::span<const analysis::PlotPoint> points, bool first, std::string text) {
  text.clear();
  for (const analysis::PlotPoint& point : points) {
    text += first ? "{\"t\":" : ",{\"t\":";
    first = false;
    AppendNumber(point.t, text);
    text += ",\"F\":";
    AppendNumber(point.F, text);
    text += '}';
  }
  return text;
}

// A million points are most of the output, and the shortest round-trip
// digits of their numbers most of its time: blocks of points are formatted
// by a few threads side by side and written in order as each is ready. The
// blocks' buffers go round from one block to the next, so the memory stays
// small and is allocated once, here.
void WritePoints(std::span<const analysis::PlotPoint> points, std::ostream& out) {
  constexpr std::size_t kBlockPoints = std::size_t{1} << 15;
  // Two brackets, two keys, two commas, a colon each and two numbers of at
  // most 24 characters: a point's text fits in 64.
  constexpr std::size_t kBlockChars = kBlockPoints * 64;
  constexpr unsigned kMostThreads = 4;  // the machine may be shared
  const std::size_t threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  std::deque<std::future<std::string>> pending;
  std::size_t next = 0;  // the first point not yet handed out
  const auto hand_out_block = [&](std::string buffer) {
    const std::span<const analysis::PlotPoint> block =
        points.subspan(next, std::min(kBlockPoints, points.size() - next));
    pending.push_back(
        std::async(std::launch::async, PointsText, block, next == 0, std::move(buffer)));
    next += block.size();
  };
  while (pending.size() < threads && next < points.size()) {
    std::string buffer;
    buffer.reserve(kBlockChars);
    hand_out_block(std::move(buffer));
  }
  out << '[';
  while (!pending.empty()) {
    std::string text = pending.front().get();
    pending.pop_front();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (next < points.size()) hand_out_block(std::move(text));
  }
  out << ']';
}

void WriteFit(const Json& fit, const std::vector<analysis::PlotPoint>& points, std::ostream& out) {
  out << '{';
  bool first = true;
  for (const auto& [key, value] : fit.items()) {
    out << (first ? "" : ",") << Json(key).dump() << ':';
    first = false;
    if (key == "points") {
      WritePoints(points, out);
    } else {
      out << value.dump();
    }
  }
  out << '}';
}

}  // namespace

void WriteAnalyzeJson(const AnalysisReport& report, const analysis::AnalysisRequest& request,
                      const AnalyzeInputInfo& info, std::ostream& out) {
  if (request.distribution != analysis::Distribution::kAll) {
    WriteFit(FitJson(report.fits.front(), report, request, info), report.points, out);
  } else {
    out << "{\"input\":" << InputJson(info).dump() << ",\"fits\":[";
    for (std::size_t i = 0; i < report.fits.size(); ++i) {
      if (i > 0) out << ',';
      WriteFit(FitJson(report.fits[i], report, request, info), report.points, out);
    }
    out << "]}";
  }
  out << '\n';
}

}  // namespace fiab::companion
