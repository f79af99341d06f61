#pragma once

namespace fiab::analysis {

// A log-probability of a standardised variable z with its first and second
// derivatives in z.
struct LogTerm {
  double value;
  double first;
  double second;
};

// A standardised law of z on the whole line: the shape of a location-scale
// family. Every one here is log-concave, with log-concave F and R, so each
// term of a censored likelihood is concave in (mu / sigma, 1 / sigma).
struct StandardLaw {
  LogTerm (*log_density)(double z);
  LogTerm (*log_failed)(double z);    // ln F(z)
  LogTerm (*log_survival)(double z);  // ln R(z)
  double (*quantile)(double failed_fraction);
};

// Phi: the normal law (lognormal on ln t, normal on t).
extern const StandardLaw kNormalLaw;
// 1 / (1 + exp(-z)): the logistic law (loglogistic on ln t).
extern const StandardLaw kLogisticLaw;
// 1 - exp(-exp(z)): the smallest extreme value law (Weibull on ln t,
// Gumbel on t).
extern const StandardLaw kSmallestExtremeLaw;

}  // namespace fiab::analysis
