/*
 * Feeds typed keys straight to ReviewTestLot and checks the rows it prints, the flags it sets and
 * how many keys it takes. A lot of failure times is first asked for its kind of estimate, which
 * can change its flags, while an interval lot is only listed. Both end by waiting for a key, so a
 * script one key short makes RunReview return false, which is how the tests locate the pauses.
 */
#include "data/data_review.h"

#include <gtest/gtest.h>

#include <string>

#include "console_rows.h"
#include "platform/headless/headless_host.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::RowWith;
using testing::ScriptedMachine;

// Runs the review; true when it ended by itself, false when the script ran
// out while it waited for a key.
bool RunReview(ScriptedMachine& machine, TestLot& lot) {
  try {
    ReviewTestLot(machine.console(), lot);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

// Times are ten times their index, so row 22 shows 220. IsPointwise starts false to make visible
// whether the review sets it.
TestLot FailureTimeLot(int count, bool parametric) {
  TestLot lot;
  lot.ComponentCount = 30;
  lot.IsParametric = parametric;
  lot.IsPointwise = false;
  lot.FailureCount = static_cast<std::int16_t>(count);
  for (int i = 1; i <= count; ++i) lot.FailureTimes[i] = static_cast<std::int16_t>(10 * i);
  return lot;
}

std::string Row(const ScriptedMachine& machine, int row) {
  return machine.Screen().at(static_cast<std::size_t>(row - 1));
}

TEST(DataReview, StoredParametricLotAnsweredNonParametric) {
  // The x and the arrow are not answers and must be skipped; n answers, and the blank ends the
  // final wait.
  ScriptedMachine machine("x<down>n ");
  TestLot lot = FailureTimeLot(2, /*parametric=*/true);
  ASSERT_TRUE(RunReview(machine, lot));
  EXPECT_FALSE(lot.IsParametric);
  EXPECT_TRUE(lot.IsPointwise);
  EXPECT_EQ(machine.KeysLeft(), 0u);
  const std::vector<std::string> expected = {
      "",
      " Doriti estimare parametrica sau neparemetrica (p/n) ?     NEPARAMETRICA",
      "",
      " Defectul       Momentul de aparitie",
      std::string(37, '-'),
      RowWith({{5, "1"}, {24, "10"}}),
      RowWith({{5, "2"}, {24, "20"}}),
      "",
      "Dintr-un lot de 30 componente s-au defectat 2",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(machine.Screen()[i], expected[i]) << "row " << i + 1;
  }
  EXPECT_TRUE(machine.EventsNamed("sound").empty());
}

TEST(DataReview, StoredPointwiseLotAnsweredParametric) {
  // A capital letter is accepted too. Answering parametric leaves IsPointwise as it was, whereas n
  // sets it.
  ScriptedMachine machine("P ");
  TestLot lot = FailureTimeLot(1, /*parametric=*/false);
  lot.IsPointwise = true;
  ASSERT_TRUE(RunReview(machine, lot));
  EXPECT_TRUE(lot.IsParametric);
  EXPECT_TRUE(lot.IsPointwise);
  EXPECT_EQ(Row(machine, 2),
            " Doriti estimare parametrica sau neparemetrica (p/n) ?     PARAMETRICA");
}

TEST(DataReview, ListingPausesAfterEvery22ndRow) {
  TestLot lot = FailureTimeLot(22, /*parametric=*/true);
  {
    // The answer only: the review stops after row 22, before the summary.
    ScriptedMachine machine("n");
    // Entries start on row 6, so the 22nd falls on row 27. With the cursor on the line after it
    // the screen has scrolled by three, which puts that entry on row 24 and leaves row 25 blank.
    ASSERT_FALSE(RunReview(machine, lot));
    EXPECT_EQ(Row(machine, 25), "");
    EXPECT_EQ(Row(machine, 24), RowWith({{5, "22"}, {24, "220"}}));
  }
  {
    // One key more: the summary, and the final wait.
    ScriptedMachine machine("n ");
    ASSERT_FALSE(RunReview(machine, lot));
    EXPECT_EQ(Row(machine, 24), "Dintr-un lot de 30 componente s-au defectat 22");
  }
  {
    // Three keys in all: the answer, the pause after row 22 and the final wait. The earlier runs
    // already turned this lot non-parametric, yet the question comes again.
    ScriptedMachine machine("n  ");
    EXPECT_TRUE(RunReview(machine, lot));
  }
}

TEST(DataReview, IntervalLotIsListedWithoutAQuestion) {
  TestLot lot;
  lot.ComponentCount = 20;
  lot.IntervalCount = 2;
  lot.IntervalFailures[1] = 5;
  lot.IntervalWidths[1] = 100;
  lot.IntervalFailures[2] = -1;
  lot.IntervalWidths[2] = 250;
  lot.FailureCount = 3;
  const TestLot before = lot;
  // This key only ends the final wait. Taken as an answer, it would set IsParametric and the
  // comparison with before would fail.
  ScriptedMachine machine("p");
  ASSERT_TRUE(RunReview(machine, lot));
  EXPECT_EQ(lot, before);
  const std::vector<std::string> expected = {
      " Intervalul     Numar defecte     Marimea intervalului",
      std::string(55, '-'),
      RowWith({{5, "1"}, {21, "5"}, {44, "100"}}),
      RowWith({{5, "2"}, {21, "-1"}, {44, "250"}}),
      "",
      "Lotul de test are 20 componente",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(machine.Screen()[i], expected[i]) << "row " << i + 1;
  }
}

TEST(DataReview, CountOfZeroListsHeadingAndSummaryOnly) {
  ScriptedMachine machine("n ");
  TestLot lot = FailureTimeLot(0, /*parametric=*/true);
  ASSERT_TRUE(RunReview(machine, lot));
  EXPECT_EQ(Row(machine, 5), std::string(37, '-'));
  EXPECT_EQ(Row(machine, 6), "");
  // The summary stands on row 7 plus the count: row 7 here, row 9 for the two failures in the
  // first test.
  EXPECT_EQ(Row(machine, 7), "Dintr-un lot de 30 componente s-au defectat 0");
}

}  // namespace
}  // namespace fiab
