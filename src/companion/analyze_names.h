#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#include "analysis/analysis_request.h"
#include "companion/analyze_command.h"
#include "companion/analyze_fits.h"
#include "companion/option_values.h"
#include "data/estimation.h"
#include "io/input_file.h"

namespace fiab::companion {

// The entry of a table of texts that runs in the order its enum declares
// its values.
template <std::size_t size, typename Enum>
const char* TableEntry(const char* const (&table)[size], Enum value) {
  const auto index = static_cast<std::size_t>(value);
  assert(index < size);
  return table[index];
}

// The names of the analysis options' values, as the command line and the
// JSON output spell them: one table for reading and for writing.
inline constexpr std::array<Choice<analysis::Distribution>, 12> kDistributions{{
    {"weibull", analysis::Distribution::kWeibull},
    {"weibull3", analysis::Distribution::kWeibull3},
    {"exponential", analysis::Distribution::kExponential},
    {"lognormal", analysis::Distribution::kLognormal},
    {"normal", analysis::Distribution::kNormal},
    {"gamma", analysis::Distribution::kGamma},
    {"loglogistic", analysis::Distribution::kLoglogistic},
    {"gumbel", analysis::Distribution::kGumbel},
    {"weibull-mixture", analysis::Distribution::kWeibullMixture},
    {"weibull-cr", analysis::Distribution::kWeibullCr},
    {"weibull-ds", analysis::Distribution::kWeibullDs},
    {"all", analysis::Distribution::kAll},
}};
inline constexpr std::array<Choice<analysis::FitMethod>, 3> kFitMethods{{
    {"mle", analysis::FitMethod::kMle},
    {"rry", analysis::FitMethod::kRry},
    {"rrx", analysis::FitMethod::kRrx},
}};
inline constexpr std::array<Choice<analysis::RankMethod>, 6> kRankMethods{{
    {"mean", analysis::RankMethod::kMean},
    {"benard", analysis::RankMethod::kBenard},
    {"median", analysis::RankMethod::kMedian},
    {"km", analysis::RankMethod::kKaplanMeier},
    {"na", analysis::RankMethod::kNelsonAalen},
    {"turnbull", analysis::RankMethod::kTurnbull},
}};
inline constexpr std::array<Choice<analysis::PointsOutput>, 2> kPointsOutputs{{
    {"all", analysis::PointsOutput::kAll},
    {"none", analysis::PointsOutput::kNone},
}};

inline constexpr std::array<Choice<io::InputFormat>, 2> kInputFormats{{
    {"csv", io::InputFormat::kCsv},
    {"lot", io::InputFormat::kLot},
}};
// The review's answer, for report and convert.
inline constexpr std::array<Choice<Estimation>, 2> kEstimations{{
    {"p", Estimation::kParametric},
    {"n", Estimation::kNonParametric},
}};

// The machine names of the analyze command's choices, as its options and
// JSON keys spell them.
const char* DistributionName(analysis::Distribution distribution);
const char* MethodName(analysis::FitMethod method);
const char* RanksName(analysis::RankMethod ranks);
const char* BoundsMethodName(BoundsMethod method);
const char* ParameterName(Parameter parameter);
// The parameter of that name (a family's own table spells it so).
Parameter ParameterNamed(const char* name);
// Of an input that was read (kCsv or kLot).
const char* FormatName(InputFormat format);
// Nothing (nullptr) for kNotApplicable.
const char* TestEndSourceName(TestEndSource source);

// A fitted family as a person reads it ("Weibull"; empty for kAll), in the
// table and in a chart's legend.
const char* DistributionText(analysis::Distribution distribution);

}  // namespace fiab::companion
