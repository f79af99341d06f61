#pragma once

#include "data/test_lot.h"
#include "data/weibull_fit.h"
#include "dialogue/check_result.h"
#include "dialogue/report.h"

namespace fiab {

class TextConsole;

// How the Weibull branch ends for a lot.
enum class WeibullOutcome {
  kRefused,   // the lot or its fitted parameters cannot be computed: a message
  kRejected,  // the goodness-of-fit test rejects the distribution
  kAccepted,  // the model, the quantile for a typed R, the moments
};

struct WeibullLines {
  WeibullOutcome outcome = WeibullOutcome::kRefused;
  Report report;
};

// Fits the lot into `fit`, tests the fit and makes the report from the
// cursor on. The reply to R keeps R and the moment factors in `fit`, which
// must outlive the report.
WeibullLines MakeWeibullReport(const TestLot& lot, WeibullFit& fit);

// The report on the console, from the cursor on, with its tones, closed by
// a wait for a key. Accepted when the fit is, so that its chart can follow.
CheckVerdict WeibullReport(TextConsole& console, const TestLot& lot, WeibullFit& fit);

}  // namespace fiab
