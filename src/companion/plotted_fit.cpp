/*
 * Supplies what a chart needs to know about a fit besides its main curve: a confidence band, the
 * curves of its parts, a label, legend notes and a check that its parameters are finite. A band is
 * a function of t returning bounds on F, paired with its legend text. The functions are
 * independent of each other, but BandOf expects the very sample the report was fitted from, since
 * for most distributions it repeats the fit to get what the bounds need.
 */
#include "companion/plotted_fit.h"

#include <cmath>
#include <type_traits>

#include "analysis/exponential_fit.h"
#include "analysis/life_families.h"
#include "analysis/lognormal_fit.h"
#include "analysis/weibull_mle.h"
#include "analysis/weibull_parts_bounds.h"
#include "analysis/weibull_parts_fit.h"
#include "companion/analyze_names.h"
#include "companion/table_rows.h"
#include "io/shortest_number.h"

namespace fiab::companion {
namespace {

// Whether every parameter of a family has a value.
bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
// HasFiniteParameters visits the fitted variant with these overloads, so a new parameter type
// there needs one of its own. NaN and infinity both count as not finite.
bool AllFinite(const analysis::WeibullParameters& p) { return Finite(p.beta, p.eta); }
bool AllFinite(const analysis::ExponentialParameters& p) { return std::isfinite(p.theta); }
bool AllFinite(const analysis::LognormalParameters& p) { return Finite(p.mu, p.sigma); }
bool AllFinite(const analysis::Weibull3Parameters& p) {
  return Finite(p.beta, p.eta) && std::isfinite(p.gamma);
}
bool AllFinite(const analysis::NormalParameters& p) { return Finite(p.mu, p.sigma); }
bool AllFinite(const analysis::GammaParameters& p) { return Finite(p.k, p.theta); }
bool AllFinite(const analysis::LoglogisticParameters& p) { return Finite(p.alpha, p.beta); }
bool AllFinite(const analysis::GumbelParameters& p) { return Finite(p.mu, p.sigma); }
// Both parts are tested whatever the model, so parts[1] must hold finite numbers even for
// kDefective, whose curves use only parts[0].
bool AllFinite(const analysis::WeibullPartsParameters& p) {
  return std::isfinite(p.p) && Finite(p.parts[0].beta, p.parts[0].eta) &&
         Finite(p.parts[1].beta, p.parts[1].eta);
}

// Bounds on R(t) turned into bounds on F(t) = 1 - R(t).
analysis::Bounds FailedFractionOf(const analysis::Bounds& reliability) {
  // The limits change places: R between 0.80 and 0.95 gives F between 0.05 and 0.20.
  return {1 - reliability.upper, 1 - reliability.lower};
}

// `confidence` is a fraction: 0.9 is shown as 90.
std::string Percent(double confidence) { return io::FormatShortReal(confidence * 100) + " %"; }

// Uses the bounds on theta already in the report instead of fitting again. The first set that has
// them wins, and without any there is no band. `confidence` only goes into the label here, so it
// must be the level those bounds were computed at.
std::optional<ConfidenceBand> ExponentialBand(const FitReport& fit, double confidence) {
  for (const BoundsSet& set : fit.bounds) {
    for (const ParameterBounds& parameter : set.parameters) {
      if (parameter.parameter != Parameter::kTheta) continue;
      const analysis::Bounds theta = parameter.bounds;
      // Every method other than chi-square is labelled as likelihood ratio, so a further method
      // with bounds on theta would need its own text.
      const char* method =
          set.method == BoundsMethod::kChiSquare ? "chi-patrat" : "raport de verosimilitate";
      // `theta` is captured by value, which lets the band outlive the report.
      return ConfidenceBand{
          [theta](double t) {
            return FailedFractionOf(analysis::ExponentialReliabilityBounds(theta, t));
          },
          std::string("limite ") + method + " " + Percent(confidence)};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ConfidenceBand> BandOf(const FitReport& fit, const analysis::Sample& sample,
                                     double confidence) {
  // Bands are offered only for maximum likelihood fits; those of other methods are drawn without
  // one.
  if (fit.method != analysis::FitMethod::kMle) return std::nullopt;
  const std::string label = "limite Fisher " + Percent(confidence);
  switch (fit.distribution) {
    case analysis::Distribution::kWeibull: {
      const Result<analysis::WeibullMle> mle = analysis::FitWeibullMle(sample);
      // A repeated fit that is refused costs only the band, here and in the cases below: the chart
      // is still drawn.
      if (!mle) return std::nullopt;
      // These bounds are already on F, so they are not turned over as the reliability bounds of
      // the other cases are.
      return ConfidenceBand{[mle = *mle, confidence](double t) {
                              return analysis::FisherUnreliabilityBounds(mle, t, confidence);
                            },
                            label};
    }
    case analysis::Distribution::kLognormal: {
      const Result<analysis::LognormalFit> lognormal = analysis::FitLognormal(sample);
      if (!lognormal) return std::nullopt;
      return ConfidenceBand{
          [lognormal = *lognormal, confidence](double t) {
            return FailedFractionOf(analysis::LognormalReliabilityBounds(lognormal, t, confidence));
          },
          label};
    }
    case analysis::Distribution::kExponential:
      return ExponentialBand(fit, confidence);
    case analysis::Distribution::kWeibull3:
    case analysis::Distribution::kNormal:
    case analysis::Distribution::kGamma:
    case analysis::Distribution::kLoglogistic:
    case analysis::Distribution::kGumbel: {
      // These five families share one path through their table row, which supplies the fit. The
      // band keeps the row's pointer but its own copy of the model, so the row must live as long
      // as the band.
      const analysis::FamilyRow* row = analysis::FindFamily(fit.distribution);
      if (!row) return std::nullopt;
      const Result<analysis::FamilyFit> family = row->fit(sample, confidence);
      if (!family) return std::nullopt;
      return ConfidenceBand{
          [row, model = family->model, confidence](double t) {
            return FailedFractionOf(analysis::FamilyReliabilityBounds(*row, model, t, confidence));
          },
          label};
    }
    case analysis::Distribution::kWeibullMixture:
    case analysis::Distribution::kWeibullCr:
    case analysis::Distribution::kWeibullDs: {
      // std::get throws when the variant holds another type, so these three distributions must
      // always come with WeibullPartsParameters. The model stored there, not the distribution,
      // chooses what is fitted again.
      const auto& fitted = std::get<analysis::WeibullPartsParameters>(fit.fitted);
      const Result<analysis::PartsFit> parts = analysis::FitWeibullParts(sample, fitted.model);
      if (!parts) return std::nullopt;
      return ConfidenceBand{
          [parts = *parts, confidence](double t) {
            return FailedFractionOf(analysis::PartsReliability(parts, t, confidence).bounds);
          },
          label};
    }
    // Not a single distribution, so it has no band. Listing it instead of using a default label
    // lets the compiler warn when a new enumerator is left out.
    case analysis::Distribution::kAll:
      break;
  }
  return std::nullopt;
}

// Gives an empty list for a fit not made of parts, so callers need not test the distribution
// first.
std::vector<PartCurve> PartCurves(const FitReport& fit) {
  const auto* fitted = std::get_if<analysis::WeibullPartsParameters>(&fit.fitted);
  if (!fitted) return {};
  const auto part = [fitted](std::size_t index) -> analysis::LifetimeDistribution {
    return analysis::WeibullParameters{fitted->parts[index].beta, fitted->parts[index].eta};
  };
  // The share p is not applied: each curve is the part's own Weibull F, rising towards 1, so the
  // two curves of a mixture do not add up to the fitted one.
  switch (fitted->model) {
    case analysis::PartsModel::kMixture:
      return {{part(0), "partea 1: F1(t) Weibull"}, {part(1), "partea 2: F2(t) Weibull"}};
    case analysis::PartsModel::kCompetingRisks:
      return {{part(0), "modul 1: 1 - R1(t) Weibull"}, {part(1), "modul 2: 1 - R2(t) Weibull"}};
    case analysis::PartsModel::kDefective:
      return {{part(0), "subpopulatia defecta: F(t) Weibull"}};
  }
  return {};
}

bool HasFiniteParameters(const analysis::LifetimeDistribution& fitted) {
  return std::visit([](const auto& parameters) { return AllFinite(parameters); }, fitted);
}

std::string FitLabel(const FitReport& fit) {
  return std::string(DistributionText(fit.distribution)) + " " + MethodName(fit.method);
}

std::vector<std::string> FitNotes(const AnalysisReport& report,
                                  const analysis::AnalysisRequest& request) {
  std::vector<std::string> notes;
  for (const FitReport& fit : report.fits) {
    // A lone fit needs no prefix; with several, each note starts with the fit's label, since names
    // such as beta can repeat between fits.
    const std::string prefix = report.fits.size() > 1 ? FitLabel(fit) + ": " : "";
    // The two lists run in parallel: parameter_names must have an entry for each of `parameters`.
    for (std::size_t i = 0; i < fit.parameters.size(); ++i) {
      notes.push_back(prefix + ParameterName(fit.parameter_names[i]) + " = " +
                      LegendFigure(fit.parameters[i]));
    }
    if (fit.rho) notes.push_back(prefix + "rho = " + LegendFigure(*fit.rho));
  }
  // The ranks and the unit counts belong to the whole analysis, so they are added once, after the
  // notes of the fits.
  notes.push_back(std::string("ranguri ") + RanksName(request.ranks));
  notes.push_back("unitati " + std::to_string(report.counts.units) + ": " +
                  std::to_string(report.counts.failures()) + " defectari, " +
                  std::to_string(report.counts.suspensions) + " suspendate");
  return notes;
}

}  // namespace fiab::companion
