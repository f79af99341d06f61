/*
 * Looks up probability papers in two constant tables. PaperOf finds the row that gives a paper its
 * axes, title and percent lines; OwnPaper goes from a distribution to a paper by comparing names.
 * Nothing here changes state, and the rows returned live as long as the program.
 */
#include "companion/probability_papers.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "companion/analyze_names.h"
#include "io/percent_lines.h"

namespace fiab::companion {
namespace {

using io::AxisScale;

// One row per paper: its time axis, the transform of F that makes its
// distribution's F a straight line against that axis, its title, its lines.
constexpr std::array<ProbabilityPaper, 6> kPaperRows{{
    {Paper::kWeibull, AxisScale::kLog, AxisScale::kWeibull, "Hartie de probabilitate Weibull",
     io::WeibullPercentLines},
    {Paper::kExponential, AxisScale::kLinear, AxisScale::kExponential,
     "Hartie de probabilitate exponentiala", io::ExponentialPercentLines},
    {Paper::kLognormal, AxisScale::kLog, AxisScale::kNormal, "Hartie de probabilitate lognormala",
     io::SymmetricPercentLines},
    {Paper::kNormal, AxisScale::kLinear, AxisScale::kNormal, "Hartie de probabilitate normala",
     io::SymmetricPercentLines},
    {Paper::kLoglogistic, AxisScale::kLog, AxisScale::kLogistic,
     "Hartie de probabilitate log-logistica", io::SymmetricPercentLines},
    {Paper::kGumbel, AxisScale::kLinear, AxisScale::kWeibull, "Hartie de probabilitate Gumbel",
     io::WeibullPercentLines},
}};

}  // namespace

// The reference points into kPaperRows, so it never dangles.
const ProbabilityPaper& PaperOf(Paper paper) {
  const auto row =
      std::find_if(kPaperRows.begin(), kPaperRows.end(),
                   [paper](const ProbabilityPaper& row) { return row.paper == paper; });
  // Each Paper value must have its row in kPaperRows; a new enumerator needs one before it is
  // asked for here.
  assert(row != kPaperRows.end());
  return *row;
}

Paper OwnPaper(analysis::Distribution distribution) {
  const std::string_view name = DistributionName(distribution);
  // The match is on exact spelling, so the names in kPapers must stay those DistributionName
  // gives; a name found in no entry, such as gamma, falls back to Weibull paper.
  const auto own = std::find_if(kPapers.begin(), kPapers.end(),
                                [name](const Choice<Paper>& paper) { return paper.name == name; });
  return own == kPapers.end() ? Paper::kWeibull : own->value;
}

}  // namespace fiab::companion
