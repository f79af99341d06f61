/*
 * Binds the command-line options to one AnalysisOptions, then uses it to read the input and
 * prepare what the analysis takes. The rows must be parsed before the input is read, since the
 * file name, format and test end come from the options. The input read then settles the rank
 * method and the description shown with the results.
 */
#include "companion/analysis_options.h"

#include "analysis/plot_points.h"
#include "companion/analyze_names.h"
#include "companion/option_rows.h"

namespace fiab::companion {

// The rows store into the caller's object after this returns, so `options` must outlive them.
std::vector<Option> AnalysisOptionRows(AnalysisOptions& options) {
  analysis::AnalysisRequest& request = options.request;
  return {
      ChoiceRow("--distribution", kDistributions, request.distribution,
                "distributia (implicit weibull)"),
      ChoiceRow("--method", kFitMethods, request.method,
                "metoda (implicit mle; intervale: numai mle)"),
      ChoiceRow("--ranks", kRankMethods, request.ranks,
                "rangurile punctelor (implicit benard; intervale: turnbull)"),
      ValueRow("--confidence", "C", request.confidence, RealBetween(0, 1),
               "nivelul de incredere bilateral (implicit 0.90)"),
      ValueRow("--at", "T", request.reliability_times, ParseTimeOption, "R(T) si limitele lui"),
      ValueRow("--b", "P", request.b_life_percents, RealBetween(0, 100),
               "durata B la P procente, implicit 10"),
      ValueRow("--test-end", "T", options.test_end, ParseTimeOption,
               "sfarsitul testului pentru un lot (implicit ultima defectare)"),
      ChoiceRow("--format", kInputFormats, options.format, "felul intrarii, peste regula numelui"),
      ChoiceRow("--points", kPointsOutputs, request.points,
                "punctele graficului in JSON (implicit all)"),
  };
}

Result<io::Input> ReadAnalysisInput(const Folder& folder, const AnalysisOptions& options) {
  return io::ReadInput(folder, options.input, options.format, options.test_end);
}

analysis::AnalysisRequest RequestForInput(const AnalysisOptions& options, const io::Input& input) {
  analysis::AnalysisRequest request = options.request;
  // Only the copy changes, so `options` keeps the ranks as asked. Analyze must get this copy: it
  // computes the plot points with these ranks, and FitParts reuses those points only when they are
  // kBenard.
  request.ranks = analysis::PlotRanks(input.sample, request.ranks);
  return request;
}

AnalyzeInputInfo InfoOfInput(const AnalysisOptions& options, const io::Input& input) {
  AnalyzeInputInfo info;
  info.name = options.input;
  // Without a lot the defaults stand: kCsv, kNotApplicable and 0.0, even when options.test_end is
  // set.
  if (!input.lot_sample) return info;
  info.format = InputFormat::kLot;
  // Taken from the lot as read, because options.test_end is empty when the user gave none.
  info.test_end = input.lot_sample->test_end;
  info.test_end_source = input.lot_sample->test_end_source;
  return info;
}

}  // namespace fiab::companion
