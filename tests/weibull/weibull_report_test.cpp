/*
 * Runs the whole Weibull estimation against a scripted machine and compares what reaches the
 * screen, the sound and the event log. Each test queues its keys as a script, calls
 * RunWeibullEstimation with a lot and an empty fit, then reads the recorded rows, events and
 * unread keys. Accepted fits must give the report, a key wait and the chart, in that order;
 * refused lots and rejected fits must stop at a message and one key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accepted_report.h"
#include "platform/headless/headless_host.h"
#include "shell/computation.h"
#include "support/scripted_machine.h"
#include "weibull_lots.h"

namespace fiab {
namespace {

using testing::AcceptedReportRows;
using testing::QuantileRow;
using testing::ScriptedMachine;
using testing::WeibullLot;

// The tones and timed waits of a run, without the 10 ms key polls.
std::vector<std::string> TonesAndWaits(const ScriptedMachine& scripted) {
  std::vector<std::string> kept;
  for (const std::string& event : scripted.Events()) {
    // "nosound" does not begin with "sound", so it needs its own comparison.
    const bool tone = event.starts_with("sound") || event == "nosound";
    // The comparison is exact, so "delay 100" is kept although it begins with "delay 10".
    if (tone || (event.starts_with("delay") && event != "delay 10")) kept.push_back(event);
  }
  return kept;
}

// Rows are numbered from 1 and both ends are included: (3, 24) takes indexes 2 to 23. The last row
// must not exceed the screen's height. The local copy makes both iterators belong to one vector.
std::vector<std::string> Rows(const ScriptedMachine& scripted, int first, int last) {
  const std::vector<std::string> screen = scripted.Screen();
  return {screen.begin() + (first - 1), screen.begin() + last};
}

const std::vector<std::string> kAcceptedTones = {"sound 800", "delay 50", "nosound",
                                                 "sound 500", "delay 50", "nosound"};

TEST(RunWeibullEstimation, AcceptedFitPrintsTheReportThenTheChart) {
  // R, the key after the report, the key that leaves the chart.
  ScriptedMachine scripted("0.9<enter>  ");
  WeibullFit fit;
  RunWeibullEstimation(scripted.machine(), WeibullLot(10, {100, 200, 300, 400}), fit);

  EXPECT_EQ(AcceptedReportRows(), Rows(scripted, 1, 22));
  EXPECT_EQ(23, scripted.console().CursorRow());
  EXPECT_EQ(kAcceptedTones, TonesAndWaits(scripted));
  EXPECT_EQ((std::vector<std::string>{"open 320x200"}), scripted.EventsNamed("open"));
  EXPECT_EQ((std::vector<std::string>{"close"}), scripted.EventsNamed("close"));
  // Nothing is left, so the run read exactly one key after the report and one at the chart.
  EXPECT_EQ(0u, scripted.KeysLeft());
  EXPECT_EQ(0.20, fit.FitRisk);
  EXPECT_EQ(0.9, fit.RequestedR);
  // With beta = 1.1183 these are Gamma(1 + 1/beta) = Gamma(1.894) and Gamma(1 + 2/beta) =
  // Gamma(2.788).
  EXPECT_NEAR(0.9587109940199302, fit.MomentFactor1, 1e-13);
  EXPECT_NEAR(1.6583527977698984, fit.MomentFactor2, 1e-13);
}

TEST(RunWeibullEstimation, ChartComesOnlyAfterTheReportKey) {
  // One space short: it answers the report, so the chart's own key wait finds the script empty and
  // throws.
  ScriptedMachine scripted("0.9<enter> ");
  WeibullFit fit;
  EXPECT_THROW(RunWeibullEstimation(scripted.machine(), WeibullLot(10, {100, 200, 300, 400}), fit),
               ScriptEnded);
  // The closing tone, the report's key, and only then the chart screen.
  const std::vector<std::string> events = scripted.Events();
  const auto opened = std::find(events.begin(), events.end(), "open 320x200");
  // Stops the test before the two lookups below could step in front of the first event.
  ASSERT_GE(opened - events.begin(), 2);
  EXPECT_EQ("key 32", *(opened - 1));
  EXPECT_EQ("nosound", *(opened - 2));
}

// The times follow ita * (ln 1/R)^(1/beta) with ita = 826.77 and beta = 1.1183: R = 0.5 gives
// 595.7, printed 596, and R = 0.9 gives 110.5, printed 111. The long answer keeps only its first
// five characters on screen, and the comma is read as a decimal point but stays as typed.
TEST(RunWeibullEstimation, AnswerIsOverwrittenFromColumn60) {
  // Each row: the typed answer and the prompt row it leaves.
  const struct {
    std::string typed;
    std::string row;
  } cases[] = {
      {"0.5", QuantileRow("0.5", "   596")},
      {"0.900000000", QuantileRow("0.900", "   111")},
      {"0,9", QuantileRow("0,9", "   111")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedMachine scripted(c.typed + "<enter>  ");
    WeibullFit fit;
    RunWeibullEstimation(scripted.machine(), WeibullLot(10, {100, 200, 300, 400}), fit);
    // Index 13 is screen row 14, since the report starts on row 1.
    EXPECT_EQ(c.row, scripted.Screen()[13]);
  }
}

TEST(RunWeibullEstimation, UnusableReliabilityIsAskedAgainInPlace) {
  // Five answers are refused before 0.9; "1 0.9" is refused whole, neither number being taken from
  // it. The loop below must count the same five.
  ScriptedMachine scripted("abc<enter>1.5<enter>0<enter>1 0.9<enter>-0.2<enter>0.9<enter>  ");
  WeibullFit fit;
  RunWeibullEstimation(scripted.machine(), WeibullLot(10, {100, 200, 300, 400}), fit);

  EXPECT_EQ(AcceptedReportRows(), Rows(scripted, 1, 22));
  std::vector<std::string> expected;
  for (int refused = 0; refused < 5; ++refused) {
    expected.insert(expected.end(), {"sound 1000", "delay 500", "nosound"});
  }
  expected.insert(expected.end(), kAcceptedTones.begin(), kAcceptedTones.end());
  EXPECT_EQ(expected, TonesAndWaits(scripted));
  EXPECT_EQ(0.9, fit.RequestedR);
}

TEST(RunWeibullEstimation, ReportAtTheBottomScrollsAndKeepsThePromptRow) {
  // The report starts on the last row, so every line scrolls the screen and
  // the prompt's row moves up under the answer; one refused answer too.
  ScriptedMachine scripted("7<enter>0.9<enter>  ");
  scripted.console().MoveCursor(1, 25);
  WeibullFit fit;
  RunWeibullEstimation(scripted.machine(), WeibullLot(10, {100, 200, 300, 400}), fit);

  // The 22 report rows end on row 24 because the cursor's row, 25, stays empty below them.
  EXPECT_EQ(AcceptedReportRows(), Rows(scripted, 3, 24));
  EXPECT_EQ(25, scripted.console().CursorRow());
}

TEST(RunWeibullEstimation, RejectedFitShowsTheMessageAndNoChart) {
  ScriptedMachine scripted("  ");
  // Leaves the cursor in the middle of a row, so the message has to start a new one.
  scripted.console().Write("Date");
  WeibullFit fit;
  RunWeibullEstimation(scripted.machine(), WeibullLot(10, {10, 11, 12, 13, 500}), fit);

  EXPECT_EQ((std::vector<std::string>{"Date", " Nu este distributie Weibull !", "",
                                      " Apasati o tasta", ""}),
            Rows(scripted, 1, 5));
  // The message is 30 characters long, so column 31 is the first cell after it.
  EXPECT_EQ(' ', scripted.console().CharAt(31, 2));
  // Here the pitch goes from 800 straight to 500, with no "nosound" between them as in the
  // accepted report.
  EXPECT_EQ(
      (std::vector<std::string>{"sound 800", "delay 100", "sound 500", "delay 50", "nosound"}),
      TonesAndWaits(scripted));
  EXPECT_TRUE(scripted.EventsNamed("open").empty());
  EXPECT_EQ(1u, scripted.KeysLeft());
}

// The first four lots are refused before any line is fitted. The last gets a line of slope 0.997 /
// ln(1.005), about 200, and 1000^200 is far past the largest double, near 1.8E+308.
TEST(RunWeibullEstimation, LotsWithoutAFitGetAMessage) {
  // Each row: the lot and the reason shown under the heading.
  const struct {
    TestLot lot;
    std::string reason;
  } cases[] = {
      {WeibullLot(10, {40}), " sunt necesare cel putin doua defecte."},
      {WeibullLot(10, {0, 20, 30}), " un moment de defectare este 0."},
      {WeibullLot(10, {25, 25, 25}), " toate momentele de defectare sunt egale."},
      {WeibullLot(2, {10, 20, 30}), " lotul are mai multe defecte decat componente."},
      // Accepted, but beta near 200 makes A = ita^beta overflow.
      {WeibullLot(2, {1000, 1005}), " valorile parametrilor sunt prea mari."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ScriptedMachine scripted("  ");
    WeibullFit fit;
    RunWeibullEstimation(scripted.machine(), c.lot, fit);
    EXPECT_EQ((std::vector<std::string>{"", " Nu se poate estima distributia Weibull:", c.reason,
                                        "", " Apasati o tasta", ""}),
              Rows(scripted, 1, 6));
    EXPECT_TRUE(TonesAndWaits(scripted).empty());
    EXPECT_TRUE(scripted.EventsNamed("open").empty());
    // One of the two spaces remains: the message took a key and no chart waited for another.
    EXPECT_EQ(1u, scripted.KeysLeft());
  }
}

}  // namespace
}  // namespace fiab
