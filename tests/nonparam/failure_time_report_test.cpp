/*
 * Runs FailureTimeReport on a scripted machine and checks both of its results: the text on the
 * screen and the curve set filled for the charts. Each script supplies the keys the report waits
 * for, usually a quantile value with Enter and then one key for the closing prompt. A script that
 * is too short ends the run at the wait it cannot answer, and the pause test uses this to look at
 * the screen halfway. Many tests start from a curve set already holding other values, so that what
 * the report overwrites and what it leaves can be told apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nonparam/reports.h"
#include "nonparam_fixtures.h"
#include "report_running.h"

namespace fiab {
namespace {

using testing::FailureTimeLot;
using testing::FourFailureTimes;
using testing::kFailureTimeHead;
using testing::kPrompt;
using testing::kRule;
using testing::QuantileRow;
using testing::Row;
using testing::RunEnd;
using testing::ScriptedMachine;
using testing::TableRow;
using testing::TopRows;

RunEnd RunFailureTimeReport(ScriptedMachine& machine, const TestLot& lot, CurveSet& curves) {
  return testing::RunReport(FailureTimeReport, machine, lot, curves);
}

TEST(FailureTimeReport, WholeReportOfFourFailures) {
  ScriptedMachine machine("0.5<enter> ");
  CurveSet curves;
  ASSERT_EQ(RunFailureTimeReport(machine, FourFailureTimes(), curves), RunEnd::kFinished);
  // Both waits took their keys: the Enter ended the value, and the blank answered the closing
  // prompt.
  EXPECT_EQ(machine.KeysLeft(), 0u);

  std::vector<std::string> expected = testing::FourFailureTimesReport();
  expected.push_back("");  // nothing below the closing prompt
  EXPECT_EQ(TopRows(machine, 19), expected);
  EXPECT_EQ(machine.EventsNamed("sound"), std::vector<std::string>{});
}

TEST(FailureTimeReport, CurveSetRowsMaximaAndPointCount) {
  ScriptedMachine machine("0.5<enter> ");
  CurveSet curves = testing::UsedCurveSet();
  ASSERT_EQ(RunFailureTimeReport(machine, FourFailureTimes(), curves), RunEnd::kFinished);

  // F is i / (N + 1), so the steps are fifths. The failures lie 10 apart, and i / (N * time) gives
  // the same f for each, 1 / 40. Dividing f by R = 1 - F gives z: 0.025 / 0.8 = 1/32 in the first
  // row and 0.025 / 0.2 = 1/8 in the last. The largest R belongs to the first row.
  testing::ExpectCurves(curves, {.F = {0.2, 0.4, 0.6, 0.8},
                                 .f = {0.025, 0.025, 0.025, 0.025},
                                 .z = {1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 8},
                                 .max_F = 0.8,
                                 .max_R = 0.8,
                                 .max_f = 0.025,
                                 .max_z = 0.125,
                                 .point_count = 4});
  // Rows past the count, and the interval ends, keep the earlier values.
  EXPECT_EQ(curves.F[5], 7.0);
  EXPECT_EQ(curves.IntervalEnds[1], 7);
}

// The maxima are given in full precision next to the printed rows, because the table shows only
// four digits of each value.
struct RowsCase {
  const char* name;
  TestLot lot;
  std::vector<std::string> rows;
  double max_f;
  double max_z;
};

// With equal times f still grows with the rank: 1 / (2 * 5) = 0.1, then 2 / (2 * 5) = 0.2.
TEST(FailureTimeReport, TableRows) {
  const RowsCase cases[] = {
      {"equal times",
       FailureTimeLot(2, {5, 5}),
       {TableRow("   5", "0.3333", "0.6667", " 1.000E-01", " 1.500E-01"),
        TableRow("   5", "0.6667", "0.3333", " 2.000E-01", " 6.000E-01")},
       0.2,
       0.6},
      // A failure at time 0 has no density: shown as such, kept out of the maxima.
      {"time zero",
       FailureTimeLot(2, {0, 5}),
       {TableRow("   0", "0.3333", "0.6667", " nedefinit", " nedefinit"),
        TableRow("   5", "0.6667", "0.3333", " 2.000E-01", " 6.000E-01")},
       0.2,
       0.6},
      // F = 1/32 exactly: the tie rounds up.
      {"half way F",
       FailureTimeLot(31, {16}),
       {TableRow("   16", "0.0313", "0.9688", " 2.016E-03", " 2.081E-03")},
       1.0 / 16 / 31,
       1.0 / 16 / 31 / (31.0 / 32)},
  };
  for (const RowsCase& c : cases) {
    ScriptedMachine machine("0.5<enter> ");
    CurveSet curves = testing::UsedCurveSet();
    ASSERT_EQ(RunFailureTimeReport(machine, c.lot, curves), RunEnd::kFinished) << c.name;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      // Rows 1 and 2 hold the head and the rule, so the table starts at row 3.
      EXPECT_EQ(Row(machine, 3 + static_cast<int>(i)), c.rows[i]) << c.name;
    }
    EXPECT_DOUBLE_EQ(curves.Maxf, c.max_f) << c.name;
    EXPECT_DOUBLE_EQ(curves.Maxz, c.max_z) << c.name;
  }
}

// The table words these values as undefined, but the curve set needs a number, and 0 replaces what
// was there before.
TEST(FailureTimeReport, TimeZeroStoresZeroDensity) {
  ScriptedMachine machine("0.5<enter> ");
  CurveSet curves = testing::UsedCurveSet();
  ASSERT_EQ(RunFailureTimeReport(machine, FailureTimeLot(2, {0, 5}), curves), RunEnd::kFinished);
  EXPECT_EQ(curves.f[1], 0.0);
  EXPECT_EQ(curves.z[1], 0.0);
}

struct QuantileLineCase {
  const char* typed;
  std::string answer;
};

// The answer runs against the typed value: 0.8 gives the first failure, 10, and 0.1 the last, 40.
// A value below 0 is still answered with the last failure, while one above 1 has no answer.
TEST(FailureTimeReport, QuantileLine) {
  const QuantileLineCase cases[] = {
      {"0.1", "   40"},       {"0.8", "   10"},
      {"-1", "   40"},        {"0.9", " nedefinita"},  // no failure has rank 0
      {"1.5", " nedefinita"}, {"0.500000", "   20"},   // typed past column 59: " este:" overwrites
                                                       // it
  };
  for (const QuantileLineCase& c : cases) {
    ScriptedMachine machine(std::string(c.typed) + "<enter> ");
    CurveSet curves;
    ASSERT_EQ(RunFailureTimeReport(machine, FourFailureTimes(), curves), RunEnd::kFinished)
        << c.typed;
    EXPECT_EQ(Row(machine, 9), QuantileRow(c.typed, c.answer)) << c.typed;
  }
}

// The bad text costs one sound and a new wait at the same prompt. Of the second line only "0.5" is
// used as the value, though the start of the rest stays visible on the row.
TEST(FailureTimeReport, TextThatIsNotANumberIsTypedAgain) {
  ScriptedMachine machine("abc<enter>0.5 xyz<enter> ");
  CurveSet curves;
  ASSERT_EQ(RunFailureTimeReport(machine, FourFailureTimes(), curves), RunEnd::kFinished);
  EXPECT_EQ(machine.EventsNamed("sound"), std::vector<std::string>{"sound 1000"});
  EXPECT_TRUE(testing::HasRun(machine.Events(), {"sound 1000", "delay 500", "nosound"}));
  // The retyped value stands where "abc" was; the rest of its line is dropped.
  EXPECT_EQ(Row(machine, 9), QuantileRow("0.5 x", "   20"));
  EXPECT_EQ(Row(machine, 10), "");
  EXPECT_EQ(Row(machine, 11), " Media timpului de functionare este :  2.5000000000E+01");
  EXPECT_EQ(machine.KeysLeft(), 0u);
}

TEST(FailureTimeReport, ValueLeftOnAnEarlierLineIsAnsweredOnThePromptRow) {
  ScriptedMachine machine("7 0.5<enter> ");
  // Taking the 7 leaves "0.5" waiting on the same input line. The report then reads it without new
  // typing, which is why the prompt row shows an answer but no typed text.
  ASSERT_EQ(ParseWhole(machine.console().ReadToken()).value, 7);
  CurveSet curves;
  ASSERT_EQ(RunFailureTimeReport(machine, FourFailureTimes(), curves), RunEnd::kFinished);
  EXPECT_EQ(Row(machine, 9), QuantileRow("", "   20"));
  EXPECT_EQ(Row(machine, 11), " Media timpului de functionare este :  2.5000000000E+01");
}

// Builds a lot in which all components failed, at 10, 20 and so on. The times are stored from
// index 1, and the count is set by hand because the lot starts with no failures. The largest time,
// 10 * count, has to fit in 16 bits.
TestLot OneFailurePerTime(int count) {
  TestLot lot = FailureTimeLot(static_cast<std::int16_t>(count), {});
  for (int i = 1; i <= count; ++i) lot.FailureTimes[i] = static_cast<std::int16_t>(10 * i);
  lot.FailureCount = static_cast<std::int16_t>(count);
  return lot;
}

// The table starts at row 3, so 22 failures fill the screen down to row 24 and the report must
// wait before it scrolls them away. The three blocks check the pause itself, the key that ends it,
// and the largest table that needs none.
TEST(FailureTimeReport, SilentPauseAfterRow22) {
  {
    // No key for the pause: the run stops with rows 1 to 22 on the screen.
    ScriptedMachine machine("");
    CurveSet curves;
    ASSERT_EQ(RunFailureTimeReport(machine, OneFailurePerTime(22), curves), RunEnd::kScriptRanOut);
    EXPECT_EQ(Row(machine, 1), kFailureTimeHead);
    // Only the time and the first digit of F are compared; F is 22 / 23, about 0.957.
    EXPECT_EQ(Row(machine, 24).substr(0, 18), "   220         0.9");
    EXPECT_EQ(Row(machine, 25), "");
  }
  {
    // One key passes the pause; the next wait is the quantile prompt.
    ScriptedMachine machine("x");
    CurveSet curves;
    ASSERT_EQ(RunFailureTimeReport(machine, OneFailurePerTime(22), curves), RunEnd::kScriptRanOut);
    EXPECT_EQ(Row(machine, 25), kPrompt);
    // Key 120 is the "x". It is the only key read, so the prompt's own wait is the one that ran
    // out.
    EXPECT_EQ(machine.EventsNamed("key"), std::vector<std::string>{"key 120"});
  }
  {
    // 21 rows: no pause before the prompt.
    ScriptedMachine machine("");
    CurveSet curves;
    ASSERT_EQ(RunFailureTimeReport(machine, OneFailurePerTime(21), curves), RunEnd::kScriptRanOut);
    // The prompt stands three rows below the table's last row, which would be row 26 here; the
    // screen has scrolled by one line to show it on row 25.
    EXPECT_EQ(Row(machine, 25), kPrompt);
  }
}

// Without failures the table is empty and the quantile and the three summary values are put in
// words. The count and the maxima must still be set to 0, or the charts would go by the earlier
// values.
TEST(FailureTimeReport, NoFailures) {
  ScriptedMachine machine("0.5<enter> ");
  CurveSet curves = testing::UsedCurveSet();
  ASSERT_EQ(RunFailureTimeReport(machine, FailureTimeLot(4, {}), curves), RunEnd::kFinished);
  const std::vector<std::string> expected = {
      kFailureTimeHead,
      kRule,
      "",
      "",
      QuantileRow("0.5", " nedefinita"),
      "",
      " Media timpului de functionare este :  nu se poate calcula",
      "",
      " Dispersia timpului de functionare este :  nu se poate calcula",
      "",
      " Abaterea medie patratica a timpului de functionare este :  nu se poate calcula",
      "",
      "",
      " Apasati o tasta",
  };
  EXPECT_EQ(TopRows(machine, 14), expected);
  EXPECT_EQ(curves.PointCount, 0);
  EXPECT_EQ(curves.MaxF, 0.0);
  EXPECT_EQ(curves.MaxR, 0.0);
  EXPECT_EQ(curves.Maxf, 0.0);
  EXPECT_EQ(curves.Maxz, 0.0);
}

// Ranks are taken over all 10 components, so F is 1 / 11 in the first row, while the summary
// divides by the 4 recorded failures. The mean is 1000 / 4 = 250 and the dispersion 50000 / 3,
// with one less than the count as divisor.
TEST(FailureTimeReport, IncompleteTestUsesOnlyRecordedFailures) {
  TestLot lot = FailureTimeLot(10, {100, 200, 300, 400});
  lot.FailureTimes[5] = 32000;  // left over from an older lot: never read
  ScriptedMachine machine("0.5<enter> ");
  CurveSet curves;
  ASSERT_EQ(RunFailureTimeReport(machine, lot, curves), RunEnd::kFinished);
  const std::vector<std::string> expected = {
      TableRow("   100", "0.0909", "0.9091", " 1.000E-03", " 1.100E-03"),
      TableRow("   200", "0.1818", "0.8182", " 1.000E-03", " 1.222E-03"),
      TableRow("   300", "0.2727", "0.7273", " 1.000E-03", " 1.375E-03"),
      TableRow("   400", "0.3636", "0.6364", " 1.000E-03", " 1.571E-03"),
      "",
      "",
      QuantileRow("0.5", " peste 400"),  // rank 5 of 10: after the last failure
      "",
      " Media timpului de functionare este :  2.5000000000E+02",
      "",
      " Dispersia timpului de functionare este :  1.6666666667E+04",
      "",
      " Abaterea medie patratica a timpului de functionare este :  1.2909944487E+02",
      "",
      " Valori calculate doar din defectele inregistrate: 4 din N=10.",
      "",
      "",
      " Apasati o tasta",
  };
  const std::vector<std::string> screen = machine.Screen();
  // Screen rows count from 1 and the vector from 0, so this compares rows 3 to 20.
  EXPECT_EQ(std::vector<std::string>(screen.begin() + 2, screen.begin() + 20), expected);
  EXPECT_EQ(curves.PointCount, 4);
}

// One failure gives a mean, but the dispersion would divide by 1 - 1 = 0. F and R are both 1 / 2.
TEST(FailureTimeReport, SingleComponentHasNoSpread) {
  ScriptedMachine machine("0.5<enter> ");
  CurveSet curves;
  ASSERT_EQ(RunFailureTimeReport(machine, FailureTimeLot(1, {50}), curves), RunEnd::kFinished);
  EXPECT_EQ(Row(machine, 3), TableRow("   50", "0.5000", "0.5000", " 2.000E-02", " 4.000E-02"));
  EXPECT_EQ(Row(machine, 6), QuantileRow("0.5", "   50"));
  EXPECT_EQ(Row(machine, 8), " Media timpului de functionare este :  5.0000000000E+01");
  EXPECT_EQ(Row(machine, 10), " Dispersia timpului de functionare este :  nu se poate calcula");
  EXPECT_EQ(Row(machine, 12),
            " Abaterea medie patratica a timpului de functionare este :  nu se poate calcula");
  EXPECT_EQ(Row(machine, 15), " Apasati o tasta");
}

// A loaded lot may record more failures than components, or have no
// components at all. Every failure gets its row; a value without meaning
// reads "nedefinit": z where R is 0, F, R and f past rank N + 1. The charts
// keep the rows whose F has a meaning, and the summary takes at most one
// failure per component.
struct OverfullCase {
  const char* name;
  TestLot lot;
  std::vector<std::string> rows;  // from row 3: the table, then down to the summary's last line
  // How many rows the charts keep: those with a defined F, even where z or f has no value.
  int point_count;
  double max_F;
  double max_z;
};

// With N = 2 the third failure has F = 3 / 3 = 1, so R is 0 and z has no value, and the fourth is
// past the last rank. The summary uses 10 and 20 only: mean 15, dispersion 50. With N = 0 the
// first F is 1 / 1, but f would divide by 0. With N = -1 the divisor N + 1 is 0, so no row can be
// charted.
TEST(FailureTimeReport, MoreFailuresThanComponents) {
  const OverfullCase cases[] = {
      {"two components, four failures",
       FailureTimeLot(2, {10, 20, 30, 40}),
       {TableRow("   10", "0.3333", "0.6667", " 5.000E-02", " 7.500E-02"),
        TableRow("   20", "0.6667", "0.3333", " 5.000E-02", " 1.500E-01"),
        TableRow("   30", "1.0000", "0.0000", " 5.000E-02", " nedefinit"),
        TableRow("   40", "nedefinit", "nedefinit", " nedefinit", " nedefinit"), "", "",
        QuantileRow("0.5", "   10"), "", " Media timpului de functionare este :  1.5000000000E+01",
        "", " Dispersia timpului de functionare este :  5.0000000000E+01", "",
        " Abaterea medie patratica a timpului de functionare este :  7.0710678119E+00", "",
        " Valori calculate doar din primele 2 defecte inregistrate (N=2)."},
       3,
       1.0,
       0.15},
      {"no components",
       FailureTimeLot(0, {5, 6}),
       {TableRow("   5", "1.0000", "0.0000", " nedefinit", " nedefinit"),
        TableRow("   6", "nedefinit", "nedefinit", " nedefinit", " nedefinit"), "", "",
        QuantileRow("0.5", " nedefinita"), "",
        " Media timpului de functionare este :  nu se poate calcula"},
       1,
       1.0,
       0.0},
      {"negative N",
       FailureTimeLot(-1, {5}),
       {TableRow("   5", "nedefinit", "nedefinit", " nedefinit", " nedefinit"), "", "",
        QuantileRow("0.5", " nedefinita")},
       0,
       0.0,
       0.0},
  };
  for (const OverfullCase& c : cases) {
    ScriptedMachine machine("0.5<enter> ");
    CurveSet curves = testing::UsedCurveSet();
    ASSERT_EQ(RunFailureTimeReport(machine, c.lot, curves), RunEnd::kFinished) << c.name;
    EXPECT_EQ(machine.KeysLeft(), 0u) << c.name;
    const std::vector<std::string> screen = machine.Screen();
    // Only as many rows as the case lists are compared, so a case may stop before the end of the
    // report.
    EXPECT_EQ(std::vector<std::string>(screen.begin() + 2,
                                       screen.begin() + 2 + static_cast<long>(c.rows.size())),
              c.rows)
        << c.name;
    EXPECT_EQ(curves.PointCount, c.point_count) << c.name;
    EXPECT_DOUBLE_EQ(curves.MaxF, c.max_F) << c.name;
    EXPECT_DOUBLE_EQ(curves.Maxz, c.max_z) << c.name;
    // Rows past the charted ones keep what an earlier computation left.
    EXPECT_EQ(curves.F[c.point_count + 1], 7.0) << c.name;
  }
}

}  // namespace
}  // namespace fiab
