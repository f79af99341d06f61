#pragma once

namespace fiab::analysis {

// A life law whose log time is a location-scale family: ln t = mu + sigma Z,
// Z standard. Weibull and exponential lives have Z of the smallest extreme
// value (eta = e^mu, beta = 1/sigma; exponential: sigma = 1); lognormal
// lives a standard normal Z.
enum class LogTimeFamily { kSmallestExtremeValue, kNormal };

// One term of a log-likelihood as a function of the standardised z, with
// its first two derivatives in z.
struct TermInZ {
  double value = 0;
  double d1 = 0;
  double d2 = 0;
};

// ln g(z), the log density of Z.
TermInZ LogDensityInZ(LogTimeFamily family, double z);
// ln P(Z > z).
TermInZ LogSurvivalInZ(LogTimeFamily family, double z);
// P(Z <= z) and P(Z > z), each kept exact in its own tail.
double CdfInZ(LogTimeFamily family, double z);
double SurvivalInZ(LogTimeFamily family, double z);
// The density g(z) and its derivative g'(z).
double DensityInZ(LogTimeFamily family, double z);
double DensitySlopeInZ(LogTimeFamily family, double z);
// The z with P(Z <= z) = failed_fraction, in (0, 1).
double QuantileInZ(LogTimeFamily family, double failed_fraction);

}  // namespace fiab::analysis
