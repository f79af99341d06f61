#pragma once

#include <vector>

#include "analysis/log_time_family.h"
#include "analysis/sample.h"

namespace fiab::analysis {

// How the life's scale L (eta, e^mu or theta) follows the stress S:
// L(S) = exp(a + b x(S) + offset(S)).
enum class StressModel {
  kArrhenius,    // x = 1/S, S in kelvin
  kEyring,       // x = 1/S, offset -ln S: L = exp(a + b/S) / S
  kPower,        // x = ln S (inverse power law)
  kExponential,  // x = S
};

// The life law at each stress; its shape is common to every stress.
enum class AltLife { kWeibull, kLognormal, kExponential };

struct StressTerms {
  double x = 0;
  double offset = 0;
};

// x(S) and offset(S) for a stress S > 0.
StressTerms TermsOfStress(StressModel model, double stress);

LogTimeFamily FamilyOf(AltLife life);
// Whether the law has a shape to estimate (the exponential's is 1).
bool HasShape(AltLife life);

// The units tested at one stress.
struct StressGroup {
  double stress = 0;  // finite, > 0
  Sample sample;
};

}  // namespace fiab::analysis
