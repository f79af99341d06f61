#include "companion/plotted_fit.h"

#include <cstdio>

#include "analysis/rank_regression.h"
#include "companion/option_values.h"

namespace fiab::companion {
namespace {

template <typename Value, std::size_t N>
std::string NameOf(Value value, const std::array<Choice<Value>, N>& choices) {
  for (const Choice<Value>& choice : choices) {
    if (choice.value == value) return std::string(choice.name);
  }
  return "";
}

// Six significant digits, as a legend can hold them.
std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

std::string MethodName(analysis::FitMethod method) { return NameOf(method, kFitMethods); }
std::string RanksName(analysis::RankMethod ranks) { return NameOf(ranks, kRankMethods); }

analysis::Estimate<PlottedFit> FitForPlot(const analysis::Sample& sample,
                                          const analysis::AnalysisRequest& request) {
  PlottedFit fit;
  fit.counts = analysis::CountUnits(sample);
  fit.points = analysis::PlotPoints(sample, request.ranks);
  const analysis::Estimate<analysis::RankRegressionFit> line =
      analysis::FitWeibullByRanks(fit.points, analysis::FitMethod::kRry);
  if (line) fit.rho = line->rho;
  if (request.method == analysis::FitMethod::kMle) {
    analysis::Estimate<analysis::WeibullMle> mle = analysis::FitWeibullMle(sample);
    if (!mle) return analysis::NoEstimate{mle.reason()};
    fit.mle = *mle;
    fit.weibull = mle->weibull;
    return fit;
  }
  if (!sample.intervals.empty()) {
    return analysis::NoEstimate{"Datele cu intervale se estimeaza numai cu --method mle."};
  }
  const analysis::Estimate<analysis::RankRegressionFit> ranks =
      request.method == analysis::FitMethod::kRry
          ? line
          : analysis::FitWeibullByRanks(fit.points, request.method);
  if (!ranks) return analysis::NoEstimate{ranks.reason()};
  fit.weibull = ranks->weibull;
  return fit;
}

std::vector<std::string> FitNotes(const PlottedFit& fit, const analysis::AnalysisRequest& request) {
  std::vector<std::string> notes{
      "beta = " + Short(fit.weibull.beta),
      "eta = " + Short(fit.weibull.eta),
  };
  if (fit.rho) notes.push_back("rho = " + Short(*fit.rho));
  notes.push_back("metoda " + MethodName(request.method) + ", ranguri " + RanksName(request.ranks));
  notes.push_back("unitati " + std::to_string(fit.counts.units) + ": " +
                  std::to_string(fit.counts.failures()) + " defectari, " +
                  std::to_string(fit.counts.suspensions) + " suspendate");
  return notes;
}

}  // namespace fiab::companion
