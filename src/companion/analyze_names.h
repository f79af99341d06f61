#pragma once

#include "analysis/analysis_request.h"
#include "companion/analyze_command.h"
#include "companion/analyze_fits.h"

namespace fiab::companion {

// The machine names of the analyze command's choices, as its options and
// JSON keys spell them.
const char* DistributionName(analysis::Distribution distribution);
const char* MethodName(analysis::FitMethod method);
const char* RanksName(analysis::RankMethod ranks);
const char* BoundsMethodName(BoundsMethod method);
const char* ParameterName(Parameter parameter);
const char* FormatName(InputFormat format);
// Nothing (nullptr) for kNotApplicable.
const char* TestEndSourceName(TestEndSource source);

}  // namespace fiab::companion
