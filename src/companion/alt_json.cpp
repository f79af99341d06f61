/*
 * Turns a fit into one JSON object, in the terms a reader of the life law expects. The fit keeps
 * mu, sigma and a covariance in ln sigma; the helpers convert these to beta, eta or theta and
 * carry the covariance over to the same shape. What does not apply to the chosen model, life or
 * data is mostly written as null under its usual key. The whole object is built in memory first
 * and written in a single step at the end.
 */
#include <cmath>
#include <cstdint>
#include <ostream>

#include "companion/alt_command.h"
#include "companion/json_numbers.h"

namespace fiab::companion {
namespace {

using analysis::AltFit;
using analysis::AltLife;

// The exponential life would get "sigma" here too, so the caller asks HasShape before using the
// name.
const char* ShapeName(AltLife life) { return life == AltLife::kWeibull ? "beta" : "sigma"; }

// The own fit's parameters by their names in the life law.
Json OwnFitJson(const std::optional<analysis::OwnStressFit>& own, AltLife life) {
  // A stress without its own fit gives null, and its entry in the list still has the "fit" key.
  if (!own) return nullptr;
  Json parameters;
  switch (life) {
    case AltLife::kWeibull:
      // On the log-time scale Weibull's beta is 1/sigma and eta is e^mu: mu = 2 with sigma = 0.5
      // gives beta = 2 and eta = 7.389.
      parameters = {{"beta", Number(1 / own->sigma)}, {"eta", Number(std::exp(own->mu))}};
      break;
    case AltLife::kLognormal:
      parameters = {{"mu", Number(own->mu)}, {"sigma", Number(own->sigma)}};
      break;
    // No shape is estimated for this life, so theta = e^mu stands alone.
    case AltLife::kExponential:
      parameters = {{"theta", Number(std::exp(own->mu))}};
      break;
  }
  return {{"parameters", parameters}, {"loglik", Number(own->loglik)}};
}

// The covariance of (a, b, shape): from that of (a, b, ln sigma) by the
// shape's derivative in ln sigma (-beta, or sigma).
Json CovarianceJson(const AltFit& fit) {
  const bool shape = analysis::HasShape(fit.life);
  // Without a shape the third row and column are left out, and the matrix is 2 by 2 over a and b.
  const std::size_t size = shape ? 3 : 2;
  // beta = exp(-ln sigma), hence the minus sign: sigma = 0.5 gives beta = 2 and a derivative of
  // -2.
  const double d_shape = fit.life == AltLife::kWeibull ? -1 / fit.sigma : fit.sigma;
  Json rows = Json::array();
  for (std::size_t i = 0; i < size; ++i) {
    Json row = Json::array();
    for (std::size_t j = 0; j < size; ++j) {
      // Index 2 is the shape, and the factor applies once for each index that is 2. With a
      // derivative of -2, the covariance of a and beta is -2 times the stored one, the variance of
      // beta is 4 times the stored variance, and the a, b block is unchanged.
      const double factor = (i == 2 ? d_shape : 1) * (j == 2 ? d_shape : 1);
      row.push_back(Number(factor * fit.covariance[i][j]));
    }
    rows.push_back(row);
  }
  return rows;
}

// AICc = 2k - 2 lnL + 2k(k+1)/(n-k-1), null when n - k - 1 <= 0.
Json Aicc(const AltFit& fit) {
  const double k = analysis::HasShape(fit.life) ? 3 : 2;
  // k is a double, so the difference is taken in floating point and can go below zero. With 10
  // units and k = 3 it is 6 and the correction is 24/6 = 4; with 4 units it is 0 and the result is
  // null.
  const double rest = fit.units - k - 1;
  if (rest <= 0) return nullptr;
  return Number(2 * k - 2 * fit.loglik + 2 * k * (k + 1) / rest);
}

}  // namespace

void WriteAltJson(const AltFit& fit, const AltOptions& options, std::ostream& out) {
  const double c = options.confidence;
  const bool shape = analysis::HasShape(fit.life);
  const analysis::BoundedValue a = analysis::AltA(fit, c), b = analysis::AltB(fit, c);
  // Asked for whatever the life, but its value and bounds are written below just when the life has
  // a shape.
  const analysis::BoundedValue shape_value = analysis::AltShape(fit, c);
  Json json;
  json["input"] = {{"file", options.input}, {"format", "csv"}};
  json["model"] = StressModelName(fit.model);
  json["life"] = AltLifeName(fit.life);
  json["confidence"] = c;
  json["a"] = Number(fit.a);
  json["b"] = Number(fit.b);
  json["shape"] = shape ? Number(shape_value.value) : Json(nullptr);
  Json parameters = {{"a", Number(fit.a)}, {"b", Number(fit.b)}};
  // The named key is left out for a life without a shape, unlike "shape" above, which is then
  // null.
  if (shape) parameters[ShapeName(fit.life)] = Number(shape_value.value);
  json["parameters"] = parameters;
  json["covariance"] = CovarianceJson(fit);
  json["bounds"] = {{"fisher",
                     {{"a", Pair(a.bounds)},
                      {"b", Pair(b.bounds)},
                      {"shape", shape ? Pair(shape_value.bounds) : Json(nullptr)}}}};
  // b is an activation energy over Boltzmann's constant in the Arrhenius law alone, so the other
  // models get null.
  json["activation_energy_ev"] = fit.model == analysis::StressModel::kArrhenius
                                     ? Number(analysis::ActivationEnergy(fit, c).value)
                                     : Json(nullptr);
  json["loglik"] = Number(fit.loglik);
  json["aicc"] = Aicc(fit);
  Json stresses = Json::array();
  for (const analysis::StressSummary& stress : fit.stresses) {
    // "fit" is this stress's own estimate and "life" the common model's value at the same stress,
    // so a reader can compare the two.
    stresses.push_back({{"stress", stress.stress},
                        {"units", static_cast<std::uint64_t>(stress.units)},
                        {"failures", static_cast<std::uint64_t>(stress.failures)},
                        {"fit", OwnFitJson(stress.own, fit.life)},
                        {"life", Number(analysis::LifeAtStress(fit, stress.stress, c).value)}});
  }
  json["stresses"] = stresses;
  json["common_shape_test"] = fit.common_shape
                                  ? Json{{"statistic", Number(fit.common_shape->statistic)},
                                         {"df", fit.common_shape->degrees},
                                         {"p", Number(fit.common_shape->p)}}
                                  : Json(nullptr);
  Json use = Json::array();
  for (const AltUseResult& result : AltUseResults(fit, options)) {
    Json b_lives = Json::array(), reliability = Json::array();
    for (const auto& [p, value] : result.b_lives) {
      // "p" is the percent as the user gave it, 10 and not 0.10.
      b_lives.push_back({{"p", p}, {"t", Number(value.value)}, {"bounds", Pair(value.bounds)}});
    }
    for (const auto& [t, value] : result.reliability) {
      reliability.push_back({{"t", t}, {"R", Number(value.value)}, {"bounds", Pair(value.bounds)}});
    }
    use.push_back({{"stress", result.stress},
                   {"life", Number(result.life.value)},
                   {"bounds", Pair(result.life.bounds)},
                   {"b_lives", b_lives},
                   {"reliability", reliability}});
  }
  json["use"] = use;
  out << JsonText(json) << '\n';
}

}  // namespace fiab::companion
