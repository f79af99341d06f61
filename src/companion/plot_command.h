#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>

#include "analysis/analysis_request.h"
#include "companion/probability_papers.h"
#include "base/result.h"
#include "companion/option_values.h"
#include "io/chart_model.h"
#include "io/input_file.h"

namespace fiab::companion {

// What a plot shows: Weibull probability paper, or one estimate against
// time; kHazard is z(t), kSurvival the nonparametric R(t), kCumulativeHazard
// Nelson-Aalen's H(t).
enum class ChartKind {
  kWeibullPaper,
  kPaper,            // the probability paper of --paper (by default the fit's own)
  kProbabilityPlot,  // fitted F against the nonparametric F at each point
  kQuantilePlot,     // fitted quantile at each point's F against its time
  kFailedFraction,
  kReliability,
  kDensity,
  kHazard,
  kSurvival,          // the nonparametric R(t) with its band
  kCumulativeHazard,  // Nelson-Aalen's H(t)
  kMcf,               // a repairable systems' input: the mean cumulative function
  kCrowAmsaa,         // a repairable systems' input: the power-law process on log-log axes
  kLifeStress,        // an accelerated test's input: life against stress on the model's axes
};

// Whether the chart is of repairable systems (the input is system,time,event)
// rather than of a fitted life distribution.
inline bool IsRepairableChart(ChartKind kind) {
  return kind == ChartKind::kMcf || kind == ChartKind::kCrowAmsaa;
}

// Whether the chart is drawn from the fits of one sample (analyze's input),
// rather than of repairable systems or of a test at several stresses.
inline bool IsChartOfFits(ChartKind kind) {
  return !IsRepairableChart(kind) && kind != ChartKind::kLifeStress;
}

// The kinds by their names in `plot --kind`.
inline constexpr std::array<Choice<ChartKind>, 13> kChartKinds{{
    {"weibull", ChartKind::kWeibullPaper},
    {"paper", ChartKind::kPaper},
    {"pp", ChartKind::kProbabilityPlot},
    {"qq", ChartKind::kQuantilePlot},
    {"F", ChartKind::kFailedFraction},
    {"R", ChartKind::kReliability},
    {"f", ChartKind::kDensity},
    {"z", ChartKind::kHazard},
    {"survival", ChartKind::kSurvival},
    {"H", ChartKind::kCumulativeHazard},
    {"mcf", ChartKind::kMcf},
    {"crow-amsaa", ChartKind::kCrowAmsaa},
    {"life-stress", ChartKind::kLifeStress},
}};

struct PlotOptions {
  std::string input;  // as the user named it
  analysis::AnalysisRequest request;
  std::string out;  // .svg, .pdf or .png
  ChartKind kind = ChartKind::kWeibullPaper;
  // The paper of kPaper; the first fit's own when not given.
  std::optional<Paper> paper;
  int width = 800;  // pixels for PNG, points otherwise
  int height = 600;
  std::optional<double> bandwidth;  // of the smoothed z(t); by a rule when not given
};

// Fits the sample as asked and writes the chart to `options.out` (replacing
// any file of that name whole); says on `out` what was written and returns
// 0. Returns 3 with the reason on `err` when the data cannot be fitted as
// asked, 2 when the file cannot be written; then no file is touched.
int RunPlotCommand(const io::Input& input, const PlotOptions& options, std::ostream& out,
                   std::ostream& err);

// Whether `options.out` names a chart by its extension (.svg, .pdf, .png).
Status CheckChartFileName(const PlotOptions& options);

// Draws `chart` as the extension of `options.out` asks and writes it there
// as RunPlotCommand does; the exit code, with the reason of a refusal on
// `err`.
int WriteChartFile(const io::Chart& chart, const PlotOptions& options, std::ostream& out,
                   std::ostream& err);

}  // namespace fiab::companion
