/*
 * Turns an analysis report into one line of JSON. A fit first becomes an ordered tree whose
 * "points" key is null; the writing step then streams the plot points into that place, so they are
 * not held in the tree. A request for a single family gives that fit's object alone. A request for
 * all families gives an envelope with the input, the fits and the refused families, its outer
 * brackets written by hand around the streamed fits. The points belong to the report and not to a
 * fit, so the same list goes into each fit's object.
 */
#include "companion/analyze_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/parallel_blocks.h"
#include "companion/analyze_names.h"
#include "companion/json_list_writer.h"
#include "companion/json_numbers.h"
#include "io/shortest_number.h"

namespace fiab::companion {
namespace {

// Null when the fit has no bounds at all, rather than an empty object. The method's name is the
// key, so a second set by the same method would replace the first.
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
  // get_if gives a null pointer when the fit holds another type, so at most one of these three is
  // set.
  const auto* weibull = std::get_if<analysis::WeibullParameters>(&fit.fitted);
  const auto* exponential = std::get_if<analysis::ExponentialParameters>(&fit.fitted);
  const auto* lognormal = std::get_if<analysis::LognormalParameters>(&fit.fitted);
  // A null family gives JSON null, which keeps the keys beta, eta, theta, mu and sigma in the
  // object for every fit: an exponential one has its value under theta and null under the other
  // four.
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
  Json parameters = Json::object();
  // parameter_names runs parallel to parameters and must be at least as long.
  for (std::size_t i = 0; i < fit.parameters.size(); ++i) {
    parameters[ParameterName(fit.parameter_names[i])] = Number(fit.parameters[i]);
  }
  json["parameters"] = parameters;
  if (fit.covariance.empty()) {
    json["covariance"] = nullptr;
  } else {
    // The covariance is a flat square stored row by row and must hold n * n values: with n = 2,
    // row 1 and column 0 is element 1 * 2 + 0 = 2.
    const std::size_t n = fit.parameters.size();
    json["covariance"] = Json::array();
    for (std::size_t i = 0; i < n; ++i) {
      Json row = Json::array();
      for (std::size_t j = 0; j < n; ++j) row.push_back(Number(fit.covariance[i * n + j]));
      json["covariance"].push_back(row);
    }
  }
  json["bounds"] = BoundsJson(fit);
  // Set to an array before the loop, so that a fit without lives gives [] and not null;
  // reliability below does the same.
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
  json["bic"] = Number(fit.bic);
  json["starts"] = fit.starts ? Json{{"tried", fit.starts->tried}, {"at_best", fit.starts->at_best}}
                              : Json(nullptr);
  json["ks"] = fit.goodness ? Json{{"d", Number(fit.goodness->ks_distance)},
                                   {"p", Number(fit.goodness->ks_p.p)}}
                            : Json(nullptr);
  // Null exactly when ks is, since both depend on goodness.
  json["ad"] = fit.goodness ? Number(fit.goodness->anderson_darling) : Json(nullptr);
  json["points"] = nullptr;  // its place: WriteFit streams the points there
  json["historic"] = report.historic ? Json{{"beta", Number(report.historic->beta)},
                                            {"eta", Number(report.historic->eta)}}
                                     : Json(nullptr);
  return json;
}

// Two brackets, three keys, three commas, a colon each, two numbers of at
// most 24 characters and a count of at most 10 digits: a point's text fits
// in 96.
constexpr std::size_t kPointChars = 96;

// A point's JSON text at `out`; one that stands for a run of a large tie
// says how many units: {t, F, count}.
char* WritePointText(const analysis::PlotPoint& point, char* out) {
  // The lengths count the characters without the terminating zero. The longest text is 5 + 24 + 5
  // + 24 + 9 + 10 + 1 = 78 characters, so a new key has to be counted against kPointChars.
  out = std::copy_n("{\"t\":", 5, out);
  out = WriteJsonNumber(point.t, out);
  out = std::copy_n(",\"F\":", 5, out);
  out = WriteJsonNumber(point.F, out);
  // A point that stands for one unit has no count key, so a reader must take a missing count as 1.
  if (point.count > 1) {
    out = std::copy_n(",\"count\":", 9, out);
    out = std::to_chars(out, out + 10, point.count).ptr;
  }
  *out++ = '}';
  return out;
}

void WritePoints(std::span<const analysis::PlotPoint> points, std::ostream& out) {
  WriteJsonList(points, kPointChars, WritePointText, out);
}

// The fit's object, its points streamed in, or null there with --points none.
void WriteFit(const Json& fit, const analysis::PlotPointList& points, analysis::PointsOutput output,
              std::ostream& out) {
  if (output == analysis::PointsOutput::kNone) {
    out << JsonText(fit);
    return;
  }
  WriteWithStreamedValue(
      fit, "points", [&points](std::ostream& to) { WritePoints(points, to); }, out);
}

}  // namespace

nlohmann::ordered_json InputJson(const AnalyzeInputInfo& info) {
  // Null for kNotApplicable. This one test decides both test_end keys, and it keeps a null
  // character pointer out of the Json constructor.
  const char* source = TestEndSourceName(info.test_end_source);
  return Json{{"file", info.name},
              {"format", FormatName(info.format)},
              {"test_end", source ? Number(info.test_end) : Json(nullptr)},
              {"test_end_source", source ? Json(source) : Json(nullptr)}};
}

nlohmann::ordered_json AnalyzeFitJson(const FitReport& fit, const AnalysisReport& report,
                                      const analysis::AnalysisRequest& request,
                                      const AnalyzeInputInfo& info) {
  return FitJson(fit, report, request, info);
}

// Adds no newline of its own, since the object may stand inside a larger text.
void WriteAnalyzeFitJson(const nlohmann::ordered_json& fit, const analysis::PlotPointList& points,
                         analysis::PointsOutput output, std::ostream& out) {
  WriteFit(fit, points, output, out);
}

void WriteAnalyzeJson(const AnalysisReport& report, const analysis::AnalysisRequest& request,
                      const AnalyzeInputInfo& info, std::ostream& out) {
  // With one family requested the report must hold at least one fit, because front() on an empty
  // list is undefined. Refused families are written only in the other branch.
  if (request.distribution != analysis::Distribution::kAll) {
    WriteFit(FitJson(report.fits.front(), report, request, info), report.points, request.points,
             out);
  } else {
    out << "{\"input\":" << JsonText(InputJson(info)) << ",\"fits\":[";
    for (std::size_t i = 0; i < report.fits.size(); ++i) {
      if (i > 0) out << ',';
      WriteFit(FitJson(report.fits[i], report, request, info), report.points, request.points, out);
    }
    // An array from the start, so the key reads [] when no family was refused.
    Json refused = Json::array();
    for (const RefusedFit& fit : report.refused) {
      refused.push_back(
          {{"distribution", DistributionName(fit.distribution)}, {"reason", fit.reason}});
    }
    out << "],\"refused\":" << JsonText(refused) << "}";
  }
  out << '\n';
}

}  // namespace fiab::companion
