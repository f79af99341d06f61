/*
 * Runs the grouped report on a scripted machine and checks its two results: the text on the screen
 * and the curve set kept for the charts. A test scripts the keys, runs the report through
 * RunGroupedReport, then reads rows, events or curves. A normal run needs R and an enter, then
 * another enter for the closing wait. A script that is too short ends the run with kScriptRanOut,
 * which lets a test look at the screen while the report is still waiting. Screen rows and curve
 * slots count from 1, and table rows start at row 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nonparam/reports.h"
#include "nonparam_fixtures.h"
#include "report_running.h"

namespace fiab {
namespace {

using testing::GroupedLot;
using testing::kGroupedClose;
using testing::kGroupedHead;
using testing::kPrompt;
using testing::kRule;
using testing::QuantileRow;
using testing::Row;
using testing::RunEnd;
using testing::ScriptedMachine;
using testing::TableRow;
using testing::TenComponents;
using testing::TopRows;

RunEnd RunGroupedReport(ScriptedMachine& machine, const TestLot& lot, CurveSet& curves) {
  return testing::RunReport(GroupedReport, machine, lot, curves);
}

TEST(GroupedReport, WholeReportOfThreeIntervals) {
  // The first enter ends the number R, the second ends the closing wait. No keys left over means
  // the report read both.
  ScriptedMachine machine("0.6<enter><enter>");
  CurveSet curves;
  ASSERT_EQ(RunGroupedReport(machine, TenComponents(), curves), RunEnd::kFinished);
  EXPECT_EQ(machine.KeysLeft(), 0u);

  std::vector<std::string> expected = testing::TenComponentsReport();
  expected.push_back("");  // nothing below the closing line
  EXPECT_EQ(TopRows(machine, 17), expected);
  // The second of the two pauses before the charts.
  EXPECT_TRUE(testing::HasRun(machine.Events(), {"key 13", "delay 1000", "key 13"}));
}

TEST(GroupedReport, CurveSetRowsMaximaAndIntervalEnds) {
  ScriptedMachine machine("0.6<enter><enter>");
  // Starting from junk values shows which entries the report writes and which it leaves alone.
  CurveSet curves = testing::UsedCurveSet();
  ASSERT_EQ(RunGroupedReport(machine, TenComponents(), curves), RunEnd::kFinished);

  // z is f / R: 0.002 / 0.8 = 0.0025 and 0.003 / 0.5 = 0.006. At the third interval R is 0, so z
  // is stored as 0 and the maximum stays 0.006. The largest R is 0.8, since the curve has no point
  // for time 0.
  testing::ExpectCurves(curves, {.F = {0.2, 0.5, 1.0},
                                 .f = {0.002, 0.003, 0.0025},
                                 .z = {0.0025, 0.006, 0.0},
                                 .max_F = 1.0,
                                 .max_R = 0.8,
                                 .max_f = 0.003,
                                 .max_z = 0.006,
                                 .point_count = 3});
  EXPECT_EQ(curves.R[3], 0.0);
  const std::int16_t ends[] = {100, 200, 400};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(curves.IntervalEnds[i], ends[static_cast<std::size_t>(i - 1)]) << i;
  }
  // Slots past the point count keep their old contents, so a reader of the curves must stop at
  // PointCount.
  EXPECT_EQ(curves.F[4], 7.0);
  EXPECT_EQ(curves.IntervalEnds[4], 7);
}

struct QuantileLineCase {
  const char* typed;
  TestLot lot;
  // Text directly after " este:". A worded answer carries its own leading blank, a time has none.
  std::string answer;
};

TEST(GroupedReport, QuantileLine) {
  // The answer is the start of the first interval whose running total exceeds q = N(1 - R). For R
  // = 0.5, q is 5; of the totals 2, 5, 10 only the last is greater, so the third interval's start,
  // 200, is shown.
  const QuantileLineCase cases[] = {
      {"0.5", TenComponents(), "200"},
      {"1", TenComponents(), "0"},
      {"0.1", TenComponents(), "200"},
      {"0", TenComponents(), " nedefinita"},  // no total exceeds N
      {"-2", TenComponents(), " nedefinita"},
      // 10 of 20 failed by time 400: R = 0.1 is reached later.
      {"0.1", GroupedLot(20, {{2, 100}, {3, 100}, {5, 200}}), " peste 400"},
      {"1", GroupedLot(4, {{0, 50}, {4, 50}}), "50"},
  };
  for (const QuantileLineCase& c : cases) {
    ScriptedMachine machine(std::string(c.typed) + "<enter><enter>");
    CurveSet curves;
    ASSERT_EQ(RunGroupedReport(machine, c.lot, curves), RunEnd::kFinished) << c.typed;
    // Heading, rule, one row per interval and two blank rows come before the prompt: three
    // intervals put it on row 8.
    const int prompt_row = 5 + c.lot.IntervalCount;
    EXPECT_EQ(Row(machine, prompt_row), QuantileRow(c.typed, c.answer)) << c.typed;
  }
}

TEST(GroupedReport, TextThatIsNotANumberIsTypedAgain) {
  ScriptedMachine machine("x1<enter>0.6<enter><enter>");
  CurveSet curves;
  ASSERT_EQ(RunGroupedReport(machine, TenComponents(), curves), RunEnd::kFinished);
  EXPECT_TRUE(testing::HasRun(machine.Events(), {"sound 1000", "delay 500", "nosound"}));
  // The retry uses the same row, and nothing of the refused "x1" remains on it.
  EXPECT_EQ(Row(machine, 8), QuantileRow("0.6", "100"));
}

TEST(GroupedReport, ClosingWaitsForAFreshLine) {
  {
    // What followed R on its line is dropped, so it does not end the wait.
    ScriptedMachine machine("0.6 more<enter>");
    // The only enter is used up by the R line, so the run stops inside the closing wait, with the
    // closing prompt already on screen.
    CurveSet curves;
    EXPECT_EQ(RunGroupedReport(machine, TenComponents(), curves), RunEnd::kScriptRanOut);
    EXPECT_EQ(Row(machine, 16), kGroupedClose);
    // The interval ends are written only after the wait.
    EXPECT_EQ(curves.IntervalEnds[1], 0);
  }
  {
    // Text typed during the closing wait is allowed; the wait ends at its enter.
    ScriptedMachine machine("0.6<enter>typed<enter>");
    CurveSet curves;
    EXPECT_EQ(RunGroupedReport(machine, TenComponents(), curves), RunEnd::kFinished);
    EXPECT_EQ(machine.KeysLeft(), 0u);
  }
}

TEST(GroupedReport, ZeroWidthIntervalHasNoDensity) {
  ScriptedMachine machine("0.5<enter><enter>");
  CurveSet curves = testing::UsedCurveSet();
  // The first interval has width 0, so f cannot be divided out and z, which needs f, goes with it.
  // Both are shown as words but stored as 0. The second gives f = 1 / (4 x 10) = 0.025 and z =
  // 0.025 / 0.5 = 0.05, which become the maxima.
  ASSERT_EQ(RunGroupedReport(machine, GroupedLot(4, {{1, 0}, {1, 10}}), curves), RunEnd::kFinished);
  EXPECT_EQ(Row(machine, 3), TableRow("     1", "0.2500", "0.7500", " nedefinit", " nedefinit"));
  EXPECT_EQ(Row(machine, 4), TableRow("     2", "0.5000", "0.5000", " 2.500E-02", " 5.000E-02"));
  EXPECT_EQ(curves.f[1], 0.0);
  EXPECT_EQ(curves.z[1], 0.0);
  EXPECT_DOUBLE_EQ(curves.Maxf, 0.025);
  EXPECT_DOUBLE_EQ(curves.Maxz, 0.05);
  EXPECT_EQ(curves.IntervalEnds[1], 0);
  EXPECT_EQ(curves.IntervalEnds[2], 10);
}

TEST(GroupedReport, HalfWayF) {
  // F = 1/32 exactly: the tie rounds up.
  ScriptedMachine machine("0.5<enter><enter>");
  CurveSet curves;
  ASSERT_EQ(RunGroupedReport(machine, GroupedLot(32, {{1, 10}}), curves), RunEnd::kFinished);
  // R = 0.96875 is a tie as well and rounds up to 0.9688.
  EXPECT_EQ(Row(machine, 3), TableRow("     1", "0.0313", "0.9688", " 3.125E-03", " 3.226E-03"));
}

TEST(GroupedReport, SingleComponentHasNoSpread) {
  ScriptedMachine machine("0.5<enter><enter>");
  CurveSet curves;
  // With N = 1 the spread would divide by N - 1 = 0, so words replace both numbers, while the mean
  // is still the midpoint 5.
  ASSERT_EQ(RunGroupedReport(machine, GroupedLot(1, {{1, 10}}), curves), RunEnd::kFinished);
  EXPECT_EQ(Row(machine, 8), " Media timpului de functionare este : 5.0000000000E+00");
  EXPECT_EQ(Row(machine, 10), " Dispersia timpului de functionare este :  nu se poate calcula");
  EXPECT_EQ(Row(machine, 12),
            " Abaterea medie patratica a timpului de functionare este :  nu se poate calcula");
}

TEST(GroupedReport, NoIntervals) {
  ScriptedMachine machine("0.5<enter><enter>");
  CurveSet curves = testing::UsedCurveSet();
  ASSERT_EQ(RunGroupedReport(machine, GroupedLot(10, {}), curves), RunEnd::kFinished);
  // Empty sums over N = 10 and N - 1 = 9 give 0, so mean and spread are printed as numbers; only
  // the quantile is undefined.
  const std::vector<std::string> expected = {
      kGroupedHead,
      kRule,
      "",
      "",
      QuantileRow("0.5", " nedefinita"),
      "",
      " Media timpului de functionare este : 0.0000000000E+00",
      "",
      " Dispersia timpului de functionare este :  0.0000000000E+00",
      "",
      " Abaterea medie patratica a timpului de functionare este :  0.0000000000E+00",
      "",
      kGroupedClose,
  };
  EXPECT_EQ(TopRows(machine, 13), expected);
  EXPECT_EQ(curves.PointCount, 0);
  EXPECT_EQ(curves.MaxF, 0.0);
  EXPECT_EQ(curves.Maxz, 0.0);
  // The maxima and the point count are reset, but with no interval to write, the old end stays in
  // slot 1.
  EXPECT_EQ(curves.IntervalEnds[1], 7);
}

struct RefusalCase {
  TestLot lot;
  std::string reason;
};

TEST(GroupedReport, LotsWithoutComponentsAreRefused) {
  const RefusalCase cases[] = {
      {GroupedLot(0, {{0, 100}}), " Lotul are N=0 componente."},
  };
  for (const RefusalCase& c : cases) {
    // A single enter is enough: a refused lot goes to the closing wait without asking for R.
    ScriptedMachine machine("<enter>");
    CurveSet curves = testing::UsedCurveSet();
    ASSERT_EQ(RunGroupedReport(machine, c.lot, curves), RunEnd::kFinished) << c.reason;
    const std::vector<std::string> expected = {
        kGroupedHead, kRule, c.reason, " Nu se poate calcula.", "", kGroupedClose, "",
    };
    EXPECT_EQ(TopRows(machine, 7), expected);
    EXPECT_EQ(curves.PointCount, 0);
    EXPECT_EQ(curves.MaxF, 0.0);
    // The refusal clears the points and maxima, yet the interval ends are still written.
    EXPECT_EQ(curves.IntervalEnds[1], 100);
  }
}

TEST(GroupedReport, NegativeRunningTotalIsComputedAsItStands) {
  ScriptedMachine machine("0.6<enter><enter>");
  CurveSet curves;
  // The totals are -1 and 2, so F is -0.1 and then 0.2, and R starts at 1.1. The first z is -0.001
  // / 1.1, about -9.091E-04. Neither F nor R is clamped to 0..1, and the maximum of R follows the
  // 1.1.
  ASSERT_EQ(RunGroupedReport(machine, GroupedLot(10, {{-1, 100}, {3, 100}}), curves),
            RunEnd::kFinished);
  EXPECT_EQ(Row(machine, 3), TableRow("     1", "-0.1000", "1.1000", "-1.000E-03", "-9.091E-04"));
  EXPECT_EQ(Row(machine, 4), TableRow("     2", "0.2000", "0.8000", " 3.000E-03", " 3.750E-03"));
  EXPECT_EQ(curves.MaxF, 0.2);
  EXPECT_EQ(curves.MaxR, 1.1);
}

// The running total C_i is 16-bit: -20000 - 20000 wraps to 25536. The table
// and the quantile walk the same total, so R = 0.5 (q = 5) stops at the
// second interval, whose row shows that total.
TEST(GroupedReport, TableAndQuantileShareTheSixteenBitRunningTotal) {
  ScriptedMachine machine("0.5<enter><enter>");
  CurveSet curves;
  const TestLot lot = GroupedLot(10, {{-20000, 10}, {-20000, 20}, {100, 30}});
  ASSERT_EQ(RunGroupedReport(machine, lot, curves), RunEnd::kFinished);
  // The first 24 columns hold the interval number and F, which fills columns 16 to 24.
  EXPECT_EQ(Row(machine, 4).substr(0, 24), "     2         2553.6000");
  EXPECT_DOUBLE_EQ(curves.F[2], 2553.6);
  // The third total continues from the wrapped one: 25536 + 100 = 25636, divided by N = 10.
  EXPECT_DOUBLE_EQ(curves.F[3], 2563.6);
  EXPECT_EQ(Row(machine, 8), QuantileRow("0.5", "10"));
}

// A lot taken as stored can make F and R wider than their fields: R =
// -32766.0000 reaches column 39, where f starts. Every value is shown
// whole, the next one a blank after it.
TEST(GroupedReport, WideValuesAreNotWrittenOver) {
  ScriptedMachine machine("0.5<enter><enter>");
  CurveSet curves;
  ASSERT_EQ(RunGroupedReport(machine, GroupedLot(1, {{32767, 100}}), curves), RunEnd::kFinished);
  // f = 32767 / (1 x 100) = 327.67 moves from column 39 to 41, while z still fits at its usual
  // column 53.
  EXPECT_EQ(Row(machine, 3), "     1         32767.0000   -32766.0000  3.277E+02  -1.000E-02");
}

TEST(GroupedReport, LongIntervalsAreNotWrapped) {
  ScriptedMachine machine("0.5<enter><enter>");
  CurveSet curves;
  const TestLot lot = GroupedLot(2, {{0, 30000}, {0, 30000}, {2, 30000}});
  ASSERT_EQ(RunGroupedReport(machine, lot, curves), RunEnd::kFinished);
  // q = 2 x 0.5 = 1 and the totals are 0, 0, 2, so the answer is the third start.
  EXPECT_EQ(Row(machine, 8), QuantileRow("0.5", "60000"));
  // Midpoint 75000 for both failures.
  EXPECT_EQ(Row(machine, 10), " Media timpului de functionare este : 7.5000000000E+04");
  // The chart abscissae hold the true ends, past the 16-bit range.
  EXPECT_EQ(curves.IntervalEnds[1], 30000);
  EXPECT_EQ(curves.IntervalEnds[2], 60000);
  EXPECT_EQ(curves.IntervalEnds[3], 90000);
}

TEST(GroupedReport, SilentPauseAfterRow22) {
  TestLot lot = GroupedLot(22, {});
  for (int i = 1; i <= 22; ++i) {
    lot.IntervalFailures[i] = 1;
    lot.IntervalWidths[i] = 10;
  }
  // The lot was built without intervals, so the count has to be set by hand after the arrays are
  // filled.
  lot.IntervalCount = 22;
  {
    // With no keys the run stops at the pause. Rows 3 to 24 hold the table and row 25 is still
    // blank, so nothing tells the user that a key is awaited.
    ScriptedMachine machine("");
    CurveSet curves;
    ASSERT_EQ(RunGroupedReport(machine, lot, curves), RunEnd::kScriptRanOut);
    EXPECT_EQ(Row(machine, 24),
              TableRow("     22", "1.0000", "0.0000", " 4.545E-03", " 0.000E+00"));
    EXPECT_EQ(Row(machine, 25), "");
  }
  {
    ScriptedMachine machine("x");
    CurveSet curves;
    ASSERT_EQ(RunGroupedReport(machine, lot, curves), RunEnd::kScriptRanOut);
    // The key only ends the pause and is not taken as the start of R. The prompt stands on row 25
    // here, not on 5 + 22 as after a short table.
    EXPECT_EQ(Row(machine, 25), kPrompt);
  }
}

}  // namespace
}  // namespace fiab
