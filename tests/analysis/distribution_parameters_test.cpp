/*
 * Checks that rebuilding a distribution from a flat list of numbers keeps its family and puts each
 * number in the right field. Each case pairs a starting distribution with new parameters and the
 * result expected; the result is compared by variant index, by reading the parameters back, and by
 * its log survival.
 */
#include "analysis/distribution_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fiab::analysis {
namespace {

// A distribution made again from other parameters is the same family (and
// two-part model) with those parameters where its own were, in order.
TEST(WithParameters, PutsEachParameterWhereItsFamilyKeepsIt) {
  const WeibullPartsParameters mixture{PartsModel::kMixture, 0.3, {{{0.8, 50}, {3, 400}}}};
  const WeibullPartsParameters competing{PartsModel::kCompetingRisks, 1, {{{0.8, 50}, {3, 400}}}};
  // The second part is a filler that the parameter list leaves out, so {1, 1} must come through
  // unchanged.
  const WeibullPartsParameters defective{PartsModel::kDefective, 0.3, {{{2, 100}, {1, 1}}}};
  struct Case {
    const char* name;
    LifetimeDistribution family;
    std::vector<double> parameters;
    LifetimeDistribution expected;
  };
  // Every listed parameter differs from the starting one, so a value left behind would show. A
  // mixture's list begins with its fraction, then each part's pair: 0.6, then 1.5 and 20, then 4
  // and 300. Competing risks have no fraction in the list.
  const Case cases[] = {
      {"weibull", WeibullParameters{1, 1}, {2, 30}, WeibullParameters{2, 30}},
      {"exponential", ExponentialParameters{1}, {40}, ExponentialParameters{40}},
      {"lognormal", LognormalParameters{0, 1}, {3, 0.5}, LognormalParameters{3, 0.5}},
      {"weibull3", Weibull3Parameters{1, 1, 0}, {2, 30, 5}, Weibull3Parameters{2, 30, 5}},
      {"normal", NormalParameters{0, 1}, {100, 7}, NormalParameters{100, 7}},
      {"gamma", GammaParameters{1, 1}, {2.5, 12}, GammaParameters{2.5, 12}},
      {"loglogistic", LoglogisticParameters{1, 1}, {60, 3}, LoglogisticParameters{60, 3}},
      {"gumbel", GumbelParameters{0, 1}, {90, 8}, GumbelParameters{90, 8}},
      {"mixture",
       mixture,
       {0.6, 1.5, 20, 4, 300},
       WeibullPartsParameters{PartsModel::kMixture, 0.6, {{{1.5, 20}, {4, 300}}}}},
      {"competing risks",
       competing,
       {1.5, 20, 4, 300},
       WeibullPartsParameters{PartsModel::kCompetingRisks, 1, {{{1.5, 20}, {4, 300}}}}},
      {"defective",
       defective,
       {0.6, 1.5, 20},
       WeibullPartsParameters{PartsModel::kDefective, 0.6, {{{1.5, 20}, {1, 1}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LifetimeDistribution made = WithParameters(c.family, c.parameters);
    // The three two-part models share one type, so the index cannot tell them apart; the survival
    // comparison below covers the model.
    ASSERT_EQ(made.index(), c.expected.index());
    EXPECT_EQ(ParametersOf(made), c.parameters);
    // The same law: compared where it shows, at a few times.
    for (const double t : {5.0, 50.0, 500.0}) {
      // Exact equality is fair, since both sides should hold identical numbers and go through the
      // same function.
      EXPECT_EQ(LogSurvival(made, t), LogSurvival(c.expected, t)) << t;
    }
  }
}

}  // namespace
}  // namespace fiab::analysis
