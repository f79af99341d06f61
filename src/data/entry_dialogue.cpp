#include "data/entry_dialogue.h"

#include "data/estimation_question.h"
#include "data/lot_table.h"
#include "dialogue/answer_key.h"
#include "dialogue/check_result.h"
#include "dialogue/console_table.h"
#include "dialogue/rejected_value.h"
#include "dialogue/typed_value.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

// The columns of the counts, behind their prompts; the table rows take
// theirs from lot_table.h.
constexpr int kComponentCountColumn = 34;  // behind " Numarul de componente testate N="
constexpr int kFailureCountColumn = 22;    // behind " Numarul de defecte ="
constexpr int kIntervalCountColumn = 36;   // behind " Numarul de intervale de grupare n="

// How many blanks wipe a refused failure count or time; text that is no
// number, and an interval count the lists cannot hold, are wiped to the row
// end.
constexpr int kFailureCountBlanks = 13;
constexpr int kFailureTimeBlanks = 14;

bool CheckCountFitsLists(int count) { return count <= kMaxEntries; }

CheckVerdict CheckFailureCount(int count, int component_count) {
  return count <= component_count && CheckCountFitsLists(count) ? CheckVerdict::kAccepted
                                                                : CheckVerdict::kRefused;
}

CheckVerdict CheckFailureTime(int time, int previous_time) {
  return time >= previous_time ? CheckVerdict::kAccepted : CheckVerdict::kRefused;
}

CheckVerdict CheckIntervalTotal(long total, int component_count) {
  return total <= component_count ? CheckVerdict::kAccepted : CheckVerdict::kRefused;
}

void EnterFailureTimes(TextConsole& console, TestLot& lot) {
  console.EndLine();
  console.Write(" Numarul de defecte =");
  for (;;) {
    const TypedWhole count = ReadTypedWhole(console, kFailureCountColumn, LineRest::kDiscard);
    // A count beyond the lists is no count at all: it never reaches the lot.
    if (CheckCountFitsLists(count.value)) lot.FailureCount = count.value;
    if (CheckFailureCount(count.value, lot.ComponentCount) == CheckVerdict::kAccepted) break;
    RejectTypedValue(console, kFailureCountColumn, count.row, count.typed_column,
                     kFailureCountBlanks);
  }
  console.EndLines(2);
  WriteFailureTimesHeading(console);

  int previous_time = 0;
  for (int i = 1; i <= lot.FailureCount; ++i) {
    MoveToColumn(console, kRowNumberColumn);
    console.WriteInteger(i);
    MoveToColumn(console, kFailureTimeColumn);
    for (;;) {
      const TypedWhole time = ReadTypedWhole(console, kFailureTimeColumn, LineRest::kDiscard);
      lot.FailureTimes[i] = time.value;
      if (CheckFailureTime(time.value, previous_time) == CheckVerdict::kAccepted) break;
      RejectTypedValue(console, kFailureTimeColumn, time.row, time.typed_column,
                       kFailureTimeBlanks);
    }
    previous_time = lot.FailureTimes[i];
  }
}

// The interval count, typed until the lists can hold it.
void EnterIntervalCount(TextConsole& console, TestLot& lot) {
  console.EndLine();
  console.Write(" Numarul de intervale de grupare n=");
  for (;;) {
    const TypedWhole count = ReadTypedWhole(console, kIntervalCountColumn, LineRest::kDiscard);
    if (CheckCountFitsLists(count.value)) {
      lot.IntervalCount = count.value;
      return;
    }
    RejectTypedValue(console, kIntervalCountColumn, count.row, count.typed_column);
  }
}

// The rows of intervals; false when their failures add up to more than N,
// after the warning and a key.
bool EnterIntervalRows(TextConsole& console, TestLot& lot) {
  long total = 0;
  for (int i = 1; i <= lot.IntervalCount; ++i) {
    MoveToColumn(console, kRowNumberColumn);
    console.WriteInteger(i);
    MoveToColumn(console, kIntervalFailuresColumn);
    const TypedWhole failures = ReadTypedWhole(console, kIntervalFailuresColumn, LineRest::kKeep);
    lot.IntervalFailures[i] = failures.value;
    if (CheckIntervalTotal(total + failures.value, lot.ComponentCount) == CheckVerdict::kRefused) {
      console.Beep(kRejectTone_hz, kRejectTone_ms);
      console.EndLines(2);
      console.Write(" Atentie !  Ati introdus gresit nunarul de defecte .");
      console.EndLine();
      console.WaitForAnyKey();
      return false;
    }
    total += failures.value;
    // The width goes on the row the failures were typed on.
    console.MoveCursor(kIntervalWidthColumn, failures.row);
    lot.IntervalWidths[i] = ReadTypedWhole(console, kIntervalWidthColumn, LineRest::kDiscard).value;
  }
  return true;
}

void EnterIntervals(TextConsole& console, TestLot& lot) {
  for (;;) {
    EnterIntervalCount(console, lot);
    console.EndLines(2);
    WriteIntervalsHeading(console);
    if (EnterIntervalRows(console, lot)) break;
    console.ClearScreen();
  }
  console.EndLines(3);
}

}  // namespace

void EnterTestLot(TextConsole& console, TestLot& lot) {
  console.ClearScreen();
  console.Write("           Introduceti datele :  ");
  console.EndLines(2);
  console.Write(" Numarul de componente testate N=");
  lot.ComponentCount = ReadTypedWhole(console, kComponentCountColumn, LineRest::kDiscard).value;

  console.EndLines(2);
  lot.IsParametric =
      AskParametricEstimation(console, " Estimare parametrica sau neparametrica ? (p/n)");
  console.EndLine();

  if (!lot.IsParametric) {
    console.Write(" Calculati punctual sau pe intervale ? (p/i)  ");
    lot.IsPointwise = ReadAnswerKey(console, 'p', 'i') == 'p';
    console.Write(lot.IsPointwise ? "      PUNCTUAL" : "      INTERVALE");
    console.EndLine();
    if (!lot.IsPointwise) {
      EnterIntervals(console, lot);
      return;
    }
  }
  EnterFailureTimes(console, lot);
}

}  // namespace fiab
