#include "data/entry_dialogue.h"

#include "data/answer_key.h"
#include "data/lot_table.h"
#include "data/rejected_value.h"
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

// Whether a read leaves the rest of its typed line for the next read.
enum class LineRest { kDiscard, kKeep };

enum class Verdict { kAccepted, kRefused };

// A number as typed, and the row it was typed on.
struct TypedValue {
  std::int16_t value = 0;
  int row = 0;
};

// Reads one whole number typed at `column`, leaving the cursor where the read
// left it. Text that is no 16-bit number is refused and typed again, its line
// discarded.
TypedValue ReadValue(TextConsole& console, int column, LineRest rest) {
  for (;;) {
    const ReadStart start = MarkReadStart(console);
    const WholeInput input = console.ReadWhole();
    const int row = TypedRow(console, start);
    if (input.status == ReadStatus::kOk) {
      if (rest == LineRest::kDiscard) console.DiscardRestOfLine();
      return {input.value, row};
    }
    console.DiscardRestOfLine();
    RejectTypedValue(console, column, row);
  }
}

bool CheckCountFitsLists(int count) { return count <= kMaxEntries; }

Verdict CheckFailureCount(int count, int component_count) {
  return count <= component_count && CheckCountFitsLists(count) ? Verdict::kAccepted
                                                                : Verdict::kRefused;
}

Verdict CheckFailureTime(int time, int previous_time) {
  return time >= previous_time ? Verdict::kAccepted : Verdict::kRefused;
}

Verdict CheckIntervalTotal(long total, int component_count) {
  return total <= component_count ? Verdict::kAccepted : Verdict::kRefused;
}

void EnterFailureTimes(TextConsole& console, TestLot& lot) {
  console.EndLine();
  console.Write(" Numarul de defecte =");
  for (;;) {
    const TypedValue count = ReadValue(console, kFailureCountColumn, LineRest::kDiscard);
    // A count beyond the lists is no count at all: it never reaches the lot.
    if (CheckCountFitsLists(count.value)) lot.FailureCount = count.value;
    if (CheckFailureCount(count.value, lot.ComponentCount) == Verdict::kAccepted) break;
    RejectTypedValue(console, kFailureCountColumn, count.row, kFailureCountBlanks);
  }
  console.EndLines(2);
  WriteFailureTimesHeading(console);

  int previous_time = 0;
  for (int i = 1; i <= lot.FailureCount; ++i) {
    MoveToColumn(console, kRowNumberColumn);
    console.WriteInteger(i);
    MoveToColumn(console, kFailureTimeColumn);
    for (;;) {
      const TypedValue time = ReadValue(console, kFailureTimeColumn, LineRest::kDiscard);
      lot.FailureTimes[i] = time.value;
      if (CheckFailureTime(time.value, previous_time) == Verdict::kAccepted) break;
      RejectTypedValue(console, kFailureTimeColumn, time.row, kFailureTimeBlanks);
    }
    previous_time = lot.FailureTimes[i];
  }
}

// The interval count, typed until the lists can hold it.
void EnterIntervalCount(TextConsole& console, TestLot& lot) {
  console.EndLine();
  console.Write(" Numarul de intervale de grupare n=");
  for (;;) {
    const TypedValue count = ReadValue(console, kIntervalCountColumn, LineRest::kDiscard);
    if (CheckCountFitsLists(count.value)) {
      lot.IntervalCount = count.value;
      return;
    }
    RejectTypedValue(console, kIntervalCountColumn, count.row);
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
    const TypedValue failures = ReadValue(console, kIntervalFailuresColumn, LineRest::kKeep);
    lot.IntervalFailures[i] = failures.value;
    if (CheckIntervalTotal(total + failures.value, lot.ComponentCount) == Verdict::kRefused) {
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
    lot.IntervalWidths[i] = ReadValue(console, kIntervalWidthColumn, LineRest::kDiscard).value;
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
  lot.ComponentCount = ReadValue(console, kComponentCountColumn, LineRest::kDiscard).value;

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
