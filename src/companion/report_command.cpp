#include "companion/report_command.h"

#include <ostream>

#include "companion/exit_codes.h"
#include "data/weibull_fit.h"
#include "dialogue/report.h"
#include "export/input_file.h"
#include "nonparam/curve_set.h"
#include "nonparam/reports.h"
#include "weibull/weibull_report.h"

namespace fiab::companion {
namespace {

// The lot as the review leaves it: a lot of failure times is estimated
// from its times, parametrically when the answer is p.
TestLot Reviewed(TestLot lot, std::optional<io::Estimation> estimation) {
  if (!HoldsFailureTimes(lot)) return lot;
  lot.IsPointwise = true;
  if (estimation) lot.IsParametric = *estimation == io::Estimation::kParametric;
  return lot;
}

}  // namespace

int RunReportCommand(const Folder& folder, const ReportOptions& options, std::ostream& out,
                     std::ostream& err) {
  const io::ReadResult<TestLot> read = io::ReadLotInput(folder, options.lot);
  if (const io::ReadError* error = io::ErrorOf(read)) {
    err << "fiabilitate-cli: " << error->message << '\n';
    return kExitBadInput;
  }
  const TestLot lot = Reviewed(std::get<TestLot>(read), options.estimation);
  // The results the reports write, as the program's store holds them; the
  // Weibull reply reads `fit` while the text is made.
  CurveSet curves;
  WeibullFit fit;
  const Report report = lot.IsParametric  ? MakeWeibullReport(lot, fit).report
                        : lot.IsPointwise ? MakeFailureTimeReport(lot, curves)
                                          : MakeGroupedReport(lot, curves);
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
