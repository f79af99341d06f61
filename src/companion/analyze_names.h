#pragma once

#include <cassert>
#include <cstddef>

#include "analysis/analysis_request.h"
#include "companion/analyze_command.h"
#include "companion/analyze_fits.h"

namespace fiab::companion {

// The entry of a table of texts that runs in the order its enum declares
// its values.
template <std::size_t size, typename Enum>
const char* TableEntry(const char* const (&table)[size], Enum value) {
  const auto index = static_cast<std::size_t>(value);
  assert(index < size);
  return table[index];
}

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
