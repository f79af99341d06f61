/*
 * Flattens a lifetime distribution, held in a variant of parameter structs, into a vector of
 * numbers and rebuilds one from such numbers. Both directions visit the variant with one lambda
 * per family, and the two-part Weibull models go on to a pair of helpers that switch on the model.
 * The positions written in one direction must be those read in the other, so a change of order has
 * to be made in both.
 */
#include "analysis/distribution_parameters.h"

#include <type_traits>

namespace fiab::analysis {
namespace {

// Joins the call operators of several lambdas into one overload set, from which std::visit picks
// by the type of the alternative held. None of the lambdas is generic, so an alternative without a
// matching one fails to compile.
template <typename... Kinds>
struct Visitors : Kinds... {
  using Kinds::operator()...;
};
// Deduces the bases from the lambdas passed in, whose types cannot be written out.
template <typename... Kinds>
Visitors(Kinds...) -> Visitors<Kinds...>;

std::vector<double> PartsParameters(const WeibullPartsParameters& parts) {
  const WeibullPart& first = parts.parts[0];
  const WeibullPart& second = parts.parts[1];
  switch (parts.model) {
    case PartsModel::kMixture:
      return {parts.p, first.beta, first.eta, second.beta, second.eta};
    case PartsModel::kCompetingRisks:
      return {first.beta, first.eta, second.beta, second.eta};
    case PartsModel::kDefective:
      // The three numbers are returned after the switch, so a value outside the enum also reaches
      // a return.
      break;
  }
  return {parts.p, first.beta, first.eta};
}

// Works on a copy of the family's parts, so what x does not cover is kept: the model itself, p
// under competing risks, and the second part of a defective model. Indexing a span is unchecked,
// so x must hold at least 5, 4 or 3 numbers for the three cases in turn.
WeibullPartsParameters PartsWith(WeibullPartsParameters parts, std::span<const double> x) {
  switch (parts.model) {
    case PartsModel::kMixture:
      // For x = {0.3, 1.5, 100, 3, 900}, p is 0.3 and the parts are {1.5, 100} and {3, 900}.
      parts.p = x[0];
      parts.parts = {{{x[1], x[2]}, {x[3], x[4]}}};
      break;
    case PartsModel::kCompetingRisks:
      parts.parts = {{{x[0], x[1]}, {x[2], x[3]}}};
      break;
    case PartsModel::kDefective:
      parts.p = x[0];
      parts.parts[0] = {x[1], x[2]};
      break;
  }
  return parts;
}

}  // namespace

std::vector<double> ParametersOf(const LifetimeDistribution& distribution) {
  return std::visit(Visitors{
                        [](const WeibullParameters& d) {
                          return std::vector<double>{d.beta, d.eta};
                        },
                        [](const ExponentialParameters& d) { return std::vector<double>{d.theta}; },
                        [](const LognormalParameters& d) {
                          return std::vector<double>{d.mu, d.sigma};
                        },
                        [](const Weibull3Parameters& d) {
                          return std::vector<double>{d.beta, d.eta, d.gamma};
                        },
                        [](const NormalParameters& d) {
                          return std::vector<double>{d.mu, d.sigma};
                        },
                        [](const GammaParameters& d) {
                          return std::vector<double>{d.k, d.theta};
                        },
                        [](const LoglogisticParameters& d) {
                          return std::vector<double>{d.alpha, d.beta};
                        },
                        [](const GumbelParameters& d) {
                          return std::vector<double>{d.mu, d.sigma};
                        },
                        [](const WeibullPartsParameters& d) { return PartsParameters(d); },
                    },
                    distribution);
}

LifetimeDistribution WithParameters(const LifetimeDistribution& family, std::span<const double> x) {
  // Each lambda names its return type because std::visit needs the same one from all of them. The
  // single-part families ignore the numbers in `family` and use only its type.
  return std::visit(
      Visitors{
          [&](const WeibullParameters&) -> LifetimeDistribution {
            return WeibullParameters{x[0], x[1]};
          },
          [&](const ExponentialParameters&) -> LifetimeDistribution {
            return ExponentialParameters{x[0]};
          },
          [&](const LognormalParameters&) -> LifetimeDistribution {
            return LognormalParameters{x[0], x[1]};
          },
          [&](const Weibull3Parameters&) -> LifetimeDistribution {
            return Weibull3Parameters{x[0], x[1], x[2]};
          },
          [&](const NormalParameters&) -> LifetimeDistribution {
            return NormalParameters{x[0], x[1]};
          },
          [&](const GammaParameters&) -> LifetimeDistribution {
            return GammaParameters{x[0], x[1]};
          },
          [&](const LoglogisticParameters&) -> LifetimeDistribution {
            return LoglogisticParameters{x[0], x[1]};
          },
          [&](const GumbelParameters&) -> LifetimeDistribution {
            return GumbelParameters{x[0], x[1]};
          },
          [&](const WeibullPartsParameters& d) -> LifetimeDistribution { return PartsWith(d, x); },
      },
      family);
}

}  // namespace fiab::analysis
