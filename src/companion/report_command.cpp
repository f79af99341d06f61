#include "companion/report_command.h"

#include <ostream>

#include "companion/exit_codes.h"
#include "data/data_review.h"
#include "dialogue/report.h"
#include "export/input_file.h"
#include "shell/computation.h"
#include "shell/store.h"

namespace fiab::companion {

int RunReportCommand(const Folder& folder, const ReportOptions& options, std::ostream& out,
                     std::ostream& err) {
  const io::ReadResult<TestLot> read = io::ReadLotInput(folder, options.lot);
  if (const io::ReadError* error = io::ErrorOf(read)) {
    err << "fiabilitate-cli: " << error->message << '\n';
    return kExitBadInput;
  }
  // The store as loading and the review leave it; without an answer the
  // review is answered as the lot was marked. The Weibull reply reads the
  // store's fit while the text is made.
  Store store;
  store.test_lot = std::get<TestLot>(read);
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
