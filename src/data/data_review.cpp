#include "data/data_review.h"

#include "data/estimation_question.h"
#include "data/lot_table.h"
#include "dialogue/console_table.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

void WriteAt(TextConsole& console, int column, long value) {
  MoveToColumn(console, column);
  console.WriteInteger(value);
}

void ReviewFailureTimes(TextConsole& console, TestLot& lot) {
  lot.IsPointwise = true;
  console.EndLine();
  lot.IsParametric =
      AskParametricEstimation(console, " Doriti estimare parametrica sau neparemetrica (p/n) ?");
  console.EndLine();

  WriteFailureTimesHeading(console);
  for (int i = 1; i <= EntriesOf(lot.FailureCount); ++i) {
    WriteAt(console, kRowNumberColumn, i);
    WriteAt(console, kFailureTimeColumn, lot.FailureTimes[i]);
    console.EndLine();
    PauseAfterFullPage(console, i);
  }
  console.EndLine();
  console.Write("Dintr-un lot de ");
  console.WriteInteger(lot.ComponentCount);
  console.Write(" componente s-au defectat ");
  console.WriteInteger(lot.FailureCount);
  console.EndLine();
}

void ReviewIntervals(TextConsole& console, const TestLot& lot) {
  WriteIntervalsHeading(console);
  for (int i = 1; i <= EntriesOf(lot.IntervalCount); ++i) {
    WriteAt(console, kRowNumberColumn, i);
    WriteAt(console, kIntervalFailuresColumn, lot.IntervalFailures[i]);
    WriteAt(console, kIntervalWidthColumn, lot.IntervalWidths[i]);
    console.EndLine();
    PauseAfterFullPage(console, i);
  }
  console.EndLine();
  console.Write("Lotul de test are ");
  console.WriteInteger(lot.ComponentCount);
  console.Write(" componente");
  console.EndLine();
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
