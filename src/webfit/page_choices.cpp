/*
 * Pairs the option names in the companion's tables with readable labels and returns them as one
 * JSON text. ListOf walks a table in its own order and calls the label function it is given, so
 * the tables decide which entries appear and the functions here decide only their wording. The
 * chart kinds alone pass through a filter on the way. Nothing is kept between calls.
 */
#include "webfit/page_choices.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "companion/analyze_names.h"
#include "companion/plot_command.h"
#include "companion/probability_papers.h"

namespace fiab::webfit {
namespace {

using companion::ChartKind;
using nlohmann::json;

// Each switch names every value of its enum, so a value added to the
// companion does not build until the page has its label.

const char* DistributionLabel(analysis::Distribution distribution) {
  // Only kAll is worded here; other values take the companion's text, and so do the papers,
  // through PaperLabel.
  if (distribution == analysis::Distribution::kAll) return "toate, ordonate dupa AICc";
  return companion::DistributionText(distribution);
}

const char* MethodLabel(analysis::FitMethod method) {
  switch (method) {
    case analysis::FitMethod::kMle:
      return "verosimilitate maxima (mle)";
    case analysis::FitMethod::kRry:
      return "regresia lui y pe x (rry)";
    case analysis::FitMethod::kRrx:
      return "regresia lui x pe y (rrx)";
  }
  // Reached only by a value outside the enum, since each case above returns.
  return "";
}

const char* RanksLabel(analysis::RankMethod ranks) {
  switch (ranks) {
    case analysis::RankMethod::kMean:
      return "medii, j/(n+1)";
    case analysis::RankMethod::kBenard:
      return "Benard, (j-0.3)/(n+0.4)";
    case analysis::RankMethod::kMedian:
      return "mediane, Beta(j, n-j+1)";
    case analysis::RankMethod::kKaplanMeier:
      return "Kaplan-Meier";
    case analysis::RankMethod::kNelsonAalen:
      return "Nelson-Aalen";
    case analysis::RankMethod::kTurnbull:
      return "Turnbull";
  }
  return "";
}

// A kind that the filter in PageChoicesJson lets through needs a text here, otherwise its entry in
// the page's list has an empty label.
const char* KindLabel(ChartKind kind) {
  switch (kind) {
    case ChartKind::kWeibullPaper:
      return "hartie Weibull";
    case ChartKind::kPaper:
      return "hartie de probabilitate";
    case ChartKind::kProbabilityPlot:
      return "P-P (probabilitate-probabilitate)";
    case ChartKind::kQuantilePlot:
      return "Q-Q (cuantila-cuantila)";
    case ChartKind::kFailedFraction:
      return "F(t)";
    case ChartKind::kReliability:
      return "R(t)";
    case ChartKind::kDensity:
      return "f(t)";
    case ChartKind::kHazard:
      return "z(t) netezit";
    case ChartKind::kSurvival:
      return "R(t) neparametric cu banda";
    case ChartKind::kCumulativeHazard:
      return "H(t) Nelson-Aalen";
    case ChartKind::kMcf:
    case ChartKind::kCrowAmsaa:
    case ChartKind::kLifeStress:
      break;  // not charts of one sample's fits: left out of the page's list
  }
  return "";
}

// A paper is labelled as the distribution of its name.
const char* PaperLabel(companion::Paper paper) {
  // Papers and distributions are separate enums, so the spelling of their names is the only link
  // between them. A paper whose name matches no distribution gets an empty label.
  for (const auto& named : companion::kPapers) {
    if (named.value != paper) continue;
    for (const auto& distribution : companion::kDistributions) {
      // The string_view makes == compare characters; two plain char pointers would be compared by
      // address.
      if (std::string_view(named.name) == distribution.name) {
        return DistributionLabel(distribution.value);
      }
    }
  }
  return "";
}

const char* PointsLabel(analysis::PointsOutput points) {
  switch (points) {
    case analysis::PointsOutput::kAll:
      return "toate";
    case analysis::PointsOutput::kNone:
      return "niciunul";
  }
  return "";
}

const char* FormatLabel(io::InputFormat format) {
  switch (format) {
    case io::InputFormat::kCsv:
      return "CSV";
    case io::InputFormat::kLot:
      return "lot";
    case io::InputFormat::kByName:
      break;  // the option not given: the page's own first entry
  }
  return "";
}

// The array size is deduced, so a table can grow without a change here. Without a `shown` function
// every row is listed.
template <typename Value, std::size_t size, typename Label>
json ListOf(const std::array<companion::Choice<Value>, size>& choices, Label label,
            bool (*shown)(Value) = nullptr) {
  json list = json::array();
  for (const companion::Choice<Value>& choice : choices) {
    // The pointer is tested first, so a list without a filter never calls through null.
    if (shown && !shown(choice.value)) continue;
    list.push_back({{"name", choice.name}, {"label", label(choice.value)}});
  }
  return list;
}

}  // namespace

std::string PageChoicesJson() {
  // This json type keeps object keys sorted, so the text runs from "distribution" and "format" to
  // "ranks" whatever the order written here. The lists inside are arrays and keep the order of
  // their tables.
  const json choices = {
      {"distribution", ListOf(companion::kDistributions, DistributionLabel)},
      {"method", ListOf(companion::kFitMethods, MethodLabel)},
      {"ranks", ListOf(companion::kRankMethods, RanksLabel)},
      {"kind", ListOf(companion::kChartKinds, KindLabel, companion::IsChartOfFits)},
      {"paper", ListOf(companion::kPapers, PaperLabel)},
      {"points", ListOf(companion::kPointsOutputs, PointsLabel)},
      {"format", ListOf(companion::kInputFormats, FormatLabel)}};
  // dump() without arguments writes compact text and throws on a string that is not valid UTF-8,
  // so a label with accented letters must be encoded that way.
  return choices.dump();
}

}  // namespace fiab::webfit
