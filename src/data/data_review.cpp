/*
 * Shows a lot as a table, choosing failure times or intervals by what the lot holds. Both paths
 * build all their rows first and pass them to one report together with a closing line on the lot's
 * size. Only the failure-time path changes the lot: it stores the user's answer before anything is
 * listed.
 */
#include "data/data_review.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "data/estimation_question.h"
#include "data/lot_table.h"
#include "dialogue/report.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

// A whole number written from its column on.
struct Field {
  int column;
  long value;
};

// A table row of whole numbers, each at its column.
ReportLine TableRow(std::initializer_list<Field> fields) {
  LineBuilder row;
  for (const Field& field : fields) row.MoveToColumn(field.column).WriteInteger(field.value);
  return {row.text(), LineCue::kTableRow};
}

// The table rows below the heading, with the console's page pause, then an
// empty line and the closing line.
void ShowListing(TextConsole& console, ReportLines rows, std::string closing) {
  rows.push_back({""});
  rows.push_back({std::move(closing)});
  ShowReport(console, {std::move(rows), {}});
}

void ReviewFailureTimes(TextConsole& console, TestLot& lot) {
  console.EndLine();
  // The question comes before the heading, so the page pause of a long table cannot separate it
  // from its answer.
  const bool parametric =
      AskParametricEstimation(console, " Doriti estimare parametrica sau neparemetrica (p/n) ?");
  ApplyReviewAnswer(lot, parametric ? Estimation::kParametric : Estimation::kNonParametric);
  console.EndLine();

  WriteFailureTimesHeading(console);
  ReportLines rows;
  // EntriesOf keeps the index within 1..200, outside which the list aborts the program: a count of
  // -3 gives no rows.
  for (int i = 1; i <= EntriesOf(lot.FailureCount); ++i) {
    rows.push_back(TableRow({{kRowNumberColumn, i}, {kFailureTimeColumn, lot.FailureTimes[i]}}));
  }
  ShowListing(console, std::move(rows),
              "Dintr-un lot de " + std::to_string(lot.ComponentCount) +
                  " componente s-au defectat " + std::to_string(lot.FailureCount));
}

void ReviewIntervals(TextConsole& console, const TestLot& lot) {
  WriteIntervalsHeading(console);
  ReportLines rows;
  for (int i = 1; i <= EntriesOf(lot.IntervalCount); ++i) {
    // Entry i of both lists describes the same interval, so the two values share a row.
    rows.push_back(TableRow({{kRowNumberColumn, i},
                             {kIntervalFailuresColumn, lot.IntervalFailures[i]},
                             {kIntervalWidthColumn, lot.IntervalWidths[i]}}));
  }
  ShowListing(console, std::move(rows),
              "Lotul de test are " + std::to_string(lot.ComponentCount) + " componente");
}

}  // namespace

void ReviewTestLot(TextConsole& console, TestLot& lot) {
  if (HoldsFailureTimes(lot)) {
    ReviewFailureTimes(console, lot);
  } else {
    ReviewIntervals(console, lot);
  }
  console.WaitForAnyKey();
}

}  // namespace fiab
