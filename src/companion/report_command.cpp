#include "companion/report_command.h"

#include <ostream>

#include "companion/exit_codes.h"
#include "data/estimation.h"
#include "dialogue/report.h"
#include "io/input_file.h"
#include "reports/lot_report.h"

namespace fiab::companion {

int RunReportCommand(const Folder& folder, const ReportOptions& options, std::ostream& out,
                     std::ostream& err) {
  const Result<TestLot> read = io::ReadLotInput(folder, options.lot);
  if (!read) {
    err << "fiabilitate-cli: " << read.reason() << '\n';
    return kExitBadInput;
  }
  // The lot as loading and the review leave it; without an answer the
  // review is answered as the lot was marked. The Weibull reply reads the
  // fit while the text is made.
  TestLot lot = *read;
  ApplyReviewAnswer(lot, options.estimation.value_or(lot.IsParametric
                                                         ? Estimation::kParametric
                                                         : Estimation::kNonParametric));
  CurveSet curve_set;
  WeibullFit fit;
  const Report report = MakeLotReport(lot, curve_set, fit);
  const ReportText text = ReportTextFor(report, options.typed_r);
  if (text.verdict == CheckVerdict::kRefused) {
    err << "fiabilitate-cli: --R: \"" << options.typed_r
        << "\" nu este primit de raport (programul ar cere R din nou)\n";
    return kExitBadInput;
  }
  for (const std::string& line : text.lines) out << line << '\n';
  return kExitDone;
}

}  // namespace fiab::companion
