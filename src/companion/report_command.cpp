#include "companion/report_command.h"

#include <ostream>

#include "companion/exit_codes.h"
#include "data/data_review.h"
#include "dialogue/report.h"
#include "io/input_file.h"
#include "shell/computation.h"
#include "shell/store.h"

namespace fiab::companion {

int RunReportCommand(const Folder& folder, const ReportOptions& options, std::ostream& out,
                     std::ostream& err) {
  const Result<TestLot> read = io::ReadLotInput(folder, options.lot);
  if (!read) {
    err << "fiabilitate-cli: " << read.reason() << '\n';
    return kExitBadInput;
  }
  // The store as loading and the review leave it; without an answer the
  // review is answered as the lot was marked. The Weibull reply reads the
  // store's fit while the text is made.
  Store store;
  store.test_lot = *read;
  ApplyReviewAnswer(store.test_lot, options.estimation.value_or(store.test_lot.IsParametric
                                                                    ? Estimation::kParametric
                                                                    : Estimation::kNonParametric));
  const Report report = MakeComputationReport(store);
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
