#include "data/entry_dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_rows.h"
#include "platform/headless/headless_host.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::RowWith;
using testing::ScriptedMachine;

const std::string kDashes37(37, '-');
const std::string kDashes55(55, '-');

// The rejection tone: 1000 Hz for 500 ms.
const std::vector<std::string> kOneRejectTone = {"sound 1000", "delay 500", "nosound"};

// Runs the entry dialogue on a script; true when it ended by itself, false
// when the script ran out while it waited for a key.
bool RunEntry(ScriptedMachine& machine, TestLot& lot) {
  try {
    EnterTestLot(machine.console(), lot);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

// The platform events other than key reads, in order.
std::vector<std::string> SoundEvents(const ScriptedMachine& machine) {
  std::vector<std::string> sounds;
  for (const std::string& event : machine.Events()) {
    if (event.rfind("key ", 0) != 0) sounds.push_back(event);
  }
  return sounds;
}

std::string Row(const ScriptedMachine& machine, int row) {
  return machine.Screen().at(static_cast<std::size_t>(row - 1));
}

TEST(EntryDialogue, PointwiseLotScreenAndFields) {
  // Keys other than the answer letters, an arrow among them, are ignored.
  ScriptedMachine machine("10<enter>x<down>n<up>qp3<enter>100<enter>200<enter>300<enter>");
  TestLot lot;
  ASSERT_TRUE(RunEntry(machine, lot));

  const std::vector<std::string> expected = {
      "           Introduceti datele :",
      "",
      " Numarul de componente testate N=10",
      "",
      "",
      " Estimare parametrica sau neparametrica ? (p/n)     NEPARAMETRICA",
      "",
      " Calculati punctual sau pe intervale ? (p/i)        PUNCTUAL",
      "",
      " Numarul de defecte =3",
      "",
      "",
      " Defectul       Momentul de aparitie",
      kDashes37,
      RowWith({{5, "1"}, {24, "100"}}),
      RowWith({{5, "2"}, {24, "200"}}),
      RowWith({{5, "3"}, {24, "300"}}),
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(machine.Screen()[i], expected[i]) << "row " << i + 1;
  }
  EXPECT_EQ(machine.console().CursorRow(), 18);
  EXPECT_EQ(machine.console().CursorColumn(), 1);
  EXPECT_TRUE(SoundEvents(machine).empty());

  EXPECT_EQ(lot.ComponentCount, 10);
  EXPECT_FALSE(lot.IsParametric);
  EXPECT_TRUE(lot.IsPointwise);
  EXPECT_EQ(lot.FailureCount, 3);
  EXPECT_EQ(lot.FailureTimes[1], 100);
  EXPECT_EQ(lot.FailureTimes[3], 300);
}

// One refused value: the script types up to and including it, then runs
// out while the dialogue waits for it again.
struct RefusalCase {
  std::string what;
  std::string keys;
  int row;               // the row it was typed on
  std::string row_text;  // that row once the value is wiped
  int column;            // where the cursor waits for it again
};

const RefusalCase kRefusals[] = {
    {"N not a number", "abc<enter>", 3, " Numarul de componente testate N=", 34},
    {"N beyond 16 bits", "40000<enter>", 3, " Numarul de componente testate N=", 34},
    {"more failures than N", "10<enter>np11<enter>", 10, " Numarul de defecte =", 22},
    {"failure count not a number", "10<enter>np1x<enter>", 10, " Numarul de defecte =", 22},
    {"failure count above the lists", "300<enter>np201<enter>", 10, " Numarul de defecte =", 22},
    {"time before the previous", "10<enter>np4<enter>5<enter>5<enter>7<enter>4<enter>", 18, "    4",
     24},
    {"first time below 0", "10<enter>np2<enter>-1<enter>", 15, "    1", 24},
    {"time beyond 16 bits", "10<enter>np2<enter>40000<enter>", 15, "    1", 24},
    {"interval count not a number", "10<enter>ni2.5<enter>", 10,
     " Numarul de intervale de grupare n=", 36},
    {"interval count above the lists", "10<enter>ni201<enter>", 10,
     " Numarul de intervale de grupare n=", 36},
    {"interval failures not a number", "10<enter>ni2<enter>abc 5<enter>", 15, "    1", 21},
    {"interval width not a number", "10<enter>ni2<enter>4<enter>abc<enter>", 15,
     RowWith({{5, "1"}, {21, "4"}}), 44},
};

TEST(EntryDialogue, RefusedValueIsWipedWithToneAndTypedAgainInPlace) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.what);
    ScriptedMachine machine(c.keys);
    TestLot lot;
    ASSERT_FALSE(RunEntry(machine, lot));
    EXPECT_EQ(SoundEvents(machine), kOneRejectTone);
    EXPECT_EQ(Row(machine, c.row), c.row_text);
    EXPECT_EQ(machine.console().CursorRow(), c.row);
    EXPECT_EQ(machine.console().CursorColumn(), c.column);
  }
}

TEST(EntryDialogue, RefusedValuesTypedAgainCompleteTheLot) {
  // Refused: N as text, 11 failures of 10, 201, a first time of -1 and a
  // time below the one before; equal times and a first time of 0 pass.
  ScriptedMachine machine(
      "ten<enter>10<enter>p11<enter>201<enter>4<enter>-1<enter>0<enter>5<enter>5<enter>"
      "4<enter>8<enter>");
  TestLot lot;
  lot.IsPointwise = false;
  ASSERT_TRUE(RunEntry(machine, lot));
  EXPECT_EQ(machine.EventsNamed("sound").size(), 5u);
  EXPECT_EQ(Row(machine, 3), " Numarul de componente testate N=10");
  EXPECT_EQ(Row(machine, 9), " Numarul de defecte =4");
  EXPECT_EQ(Row(machine, 14), RowWith({{5, "1"}, {24, "0"}}));
  EXPECT_EQ(Row(machine, 17), RowWith({{5, "4"}, {24, "8"}}));

  EXPECT_TRUE(lot.IsParametric);
  // A parametric entry leaves the other flag as it was.
  EXPECT_FALSE(lot.IsPointwise);
  EXPECT_EQ(lot.FailureCount, 4);
  EXPECT_EQ(lot.FailureTimes[1], 0);
  EXPECT_EQ(lot.FailureTimes[3], 5);
  EXPECT_EQ(lot.FailureTimes[4], 8);
}

TEST(EntryDialogue, RefusedValueStaysInTheLotUntilTypedAgain) {
  ScriptedMachine machine("10<enter>p2<enter>7<enter>3<enter>");
  TestLot lot;
  ASSERT_FALSE(RunEntry(machine, lot));
  EXPECT_EQ(lot.FailureTimes[2], 3);
}

TEST(EntryDialogue, ParametricEntryKeepsAPointwiseFlagSet) {
  ScriptedMachine machine("5<enter>P1<enter>9<enter>");
  TestLot lot;
  lot.IsPointwise = true;
  ASSERT_TRUE(RunEntry(machine, lot));
  EXPECT_TRUE(lot.IsParametric);
  EXPECT_TRUE(lot.IsPointwise);
  // No p/i question for a parametric lot.
  EXPECT_EQ(Row(machine, 8), "");
  EXPECT_EQ(Row(machine, 9), " Numarul de defecte =1");
}

TEST(EntryDialogue, IntervalLotScreenAndFields) {
  TestLot lot;
  lot.FailureCount = 2;
  lot.FailureTimes[1] = 40;
  lot.FailureTimes[2] = 90;
  lot.IntervalWidths[3] = 77;
  const TestLot before = lot;
  ScriptedMachine machine("10<enter>NI2<enter>4<enter>50<enter>6<enter>100<enter>");
  ASSERT_TRUE(RunEntry(machine, lot));

  EXPECT_EQ(Row(machine, 8), " Calculati punctual sau pe intervale ? (p/i)        INTERVALE");
  EXPECT_EQ(Row(machine, 10), " Numarul de intervale de grupare n=2");
  EXPECT_EQ(Row(machine, 13), " Intervalul     Numar defecte     Marimea intervalului");
  EXPECT_EQ(Row(machine, 14), kDashes55);
  EXPECT_EQ(Row(machine, 15), RowWith({{5, "1"}, {21, "4"}, {44, "50"}}));
  EXPECT_EQ(Row(machine, 16), RowWith({{5, "2"}, {21, "6"}, {44, "100"}}));
  // The width's Enter left the cursor on row 17; then three line ends.
  EXPECT_EQ(machine.console().CursorRow(), 20);
  EXPECT_TRUE(SoundEvents(machine).empty());

  EXPECT_FALSE(lot.IsParametric);
  EXPECT_FALSE(lot.IsPointwise);
  EXPECT_EQ(lot.IntervalCount, 2);
  EXPECT_EQ(lot.IntervalFailures[2], 6);
  EXPECT_EQ(lot.IntervalWidths[1], 50);
  EXPECT_EQ(lot.IntervalWidths[2], 100);
  // The failure times and the list beyond the count stay.
  EXPECT_EQ(lot.FailureCount, before.FailureCount);
  EXPECT_EQ(lot.FailureTimes, before.FailureTimes);
  EXPECT_EQ(lot.IntervalWidths[3], 77);
}

TEST(EntryDialogue, IntervalFailuresAboveNStartTheIntervalsAgain) {
  const std::string to_warning = "10<enter>ni2<enter>4<enter>50<enter>7<enter>";
  {
    ScriptedMachine machine(to_warning);
    TestLot lot;
    ASSERT_FALSE(RunEntry(machine, lot));
    EXPECT_EQ(SoundEvents(machine), kOneRejectTone);
    EXPECT_EQ(Row(machine, 16), RowWith({{5, "2"}, {21, "7"}}));
    EXPECT_EQ(Row(machine, 19), " Atentie !  Ati introdus gresit nunarul de defecte .");
  }
  {
    // A key, then the interval part from its count on a cleared screen.
    ScriptedMachine machine(to_warning + " ");
    TestLot lot;
    ASSERT_FALSE(RunEntry(machine, lot));
    EXPECT_EQ(Row(machine, 1), "");
    EXPECT_EQ(Row(machine, 2), " Numarul de intervale de grupare n=");
    EXPECT_EQ(machine.console().CursorRow(), 2);
    EXPECT_EQ(machine.console().CursorColumn(), 36);
    EXPECT_EQ(lot.ComponentCount, 10);
    EXPECT_FALSE(lot.IsPointwise);
  }
  {
    // A total equal to N passes, and a negative count lowers the total.
    ScriptedMachine machine(to_warning + " 3<enter>4<enter>50<enter>6<enter>60<enter>" +
                            "-2<enter>70<enter>");
    TestLot lot;
    ASSERT_TRUE(RunEntry(machine, lot));
    EXPECT_EQ(Row(machine, 7), RowWith({{5, "1"}, {21, "4"}, {44, "50"}}));
    EXPECT_EQ(Row(machine, 9), RowWith({{5, "3"}, {21, "-2"}, {44, "70"}}));
    EXPECT_EQ(lot.IntervalCount, 3);
    EXPECT_EQ(lot.IntervalFailures[3], -2);
    EXPECT_EQ(machine.EventsNamed("sound").size(), 1u);
  }
}

TEST(EntryDialogue, CountsOfZeroOrLessAskForNoRows) {
  {
    ScriptedMachine machine("10<enter>np0<enter>");
    TestLot lot;
    lot.FailureCount = 5;
    ASSERT_TRUE(RunEntry(machine, lot));
    EXPECT_EQ(lot.FailureCount, 0);
    EXPECT_EQ(Row(machine, 14), kDashes37);
    EXPECT_EQ(machine.console().CursorRow(), 15);
  }
  {
    ScriptedMachine machine("10<enter>ni-3<enter>");
    TestLot lot;
    ASSERT_TRUE(RunEntry(machine, lot));
    EXPECT_EQ(lot.IntervalCount, -3);
    EXPECT_EQ(Row(machine, 14), kDashes55);
    EXPECT_EQ(machine.console().CursorRow(), 18);
  }
}

}  // namespace
}  // namespace fiab
