#pragma once

#include <array>
#include <span>

#include "analysis/analysis_request.h"
#include "companion/option_values.h"
#include "io/chart_axes.h"
#include "io/chart_model.h"

namespace fiab::companion {

// The probability papers `plot --kind paper` draws: on each, the F(t) of its
// own distribution is a straight line.
enum class Paper { kWeibull, kExponential, kLognormal, kNormal, kLoglogistic, kGumbel };

// The papers by their names in `plot --paper`.
inline constexpr std::array<Choice<Paper>, 6> kPapers{{
    {"weibull", Paper::kWeibull},
    {"exponential", Paper::kExponential},
    {"lognormal", Paper::kLognormal},
    {"normal", Paper::kNormal},
    {"loglogistic", Paper::kLoglogistic},
    {"gumbel", Paper::kGumbel},
}};

// A paper as its axes make it: the paper is only a transform of t and of F.
struct ProbabilityPaper {
  Paper paper;
  io::AxisScale time_scale;      // kLog (ln t) or kLinear (t)
  io::AxisScale fraction_scale;  // F's transform and its inverse (io/fraction_scale.h)
  const char* title;
  std::span<const io::PercentLine> (*percent_lines)();  // the F axis's lines
};

const ProbabilityPaper& PaperOf(Paper paper);

// The paper of a fitted distribution: its own; Weibull paper for one that
// has none of its own by its name (weibull3, gamma).
Paper OwnPaper(analysis::Distribution distribution);

}  // namespace fiab::companion
