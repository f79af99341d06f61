// A report's lines as the companion prints them are the lines the console
// shows, from the same code: compared here for every kind of report.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_review.h"
#include "data/lot_fixtures.h"
#include "data/test_lot.h"
#include "data/weibull_fit.h"
#include "dialogue/report.h"
#include "nonparam/curve_set.h"
#include "nonparam/reports.h"
#include "platform/headless/headless_host.h"
#include "reports/lot_report.h"
#include "support/headless_run.h"
#include "support/lot_builders.h"
#include "support/scripted_machine.h"
#include "weibull/weibull_report.h"

namespace fiab {
namespace {

namespace fs = std::filesystem;
using testing::FailureTimeLot;
using testing::GroupedLot;
using testing::ScriptedMachine;
using testing::TimesEstimation;

enum class Kind { kFailureTimes, kGrouped, kWeibull };

std::string TrimmedRight(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The console's lines after its last clear, without the notices to wait
// and from the closing on, trailing blanks and empty lines removed.
std::vector<std::string> ShownReportLines(const std::string& console_text) {
  std::vector<std::string> lines;
  std::istringstream text(console_text);
  for (std::string line; std::getline(text, line);) {
    if (line == "\f") {
      lines.clear();
    } else if (line.starts_with(" Apasati o tasta") ||
               line.starts_with(" Pentru continuare apasati ENTER")) {
      break;
    } else if (line != " Asteptati !   Calculez.") {
      lines.push_back(TrimmedRight(line));
    }
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<std::string> Trimmed(const std::vector<std::string>& lines) {
  std::vector<std::string> trimmed;
  for (const std::string& line : lines) trimmed.push_back(TrimmedRight(line));
  return trimmed;
}

struct ReportCase {
  const char* name;
  Kind kind;
  TestLot lot;
  const char* typed_r;   // as given to the companion
  const char* keys;      // what the console is typed: pauses, R, closing
  CheckVerdict verdict;  // of the companion's text
};

TestLot ThirtyFailures() {
  TestLot lot = FailureTimeLot(40, {});
  for (int i = 1; i <= 30; ++i) lot.FailureTimes[i] = static_cast<std::int16_t>(10 * i);
  lot.FailureCount = 30;
  return lot;
}

const TestLot kWeibullAccepted =
    FailureTimeLot(10, {100, 200, 300, 400}, TimesEstimation::kParametric);

const ReportCase kCases[] = {
    {"four failure times", Kind::kFailureTimes, FailureTimeLot(4, {10, 20, 30, 40}), "0.5",
     "0.5<enter> ", CheckVerdict::kAccepted},
    {"a page pause, a comma", Kind::kFailureTimes, ThirtyFailures(), "0,8", " 0,8<enter> ",
     CheckVerdict::kAccepted},
    {"an incomplete test", Kind::kFailureTimes, FailureTimeLot(10, {5, 7, 9}), "0.1", "0.1<enter> ",
     CheckVerdict::kAccepted},
    {"more failures than components", Kind::kFailureTimes, FailureTimeLot(2, {10, 20, 30}), "0.5",
     "0.5<enter> ", CheckVerdict::kAccepted},
    {"an R typed past the answer column", Kind::kFailureTimes, FailureTimeLot(4, {10, 20, 30, 40}),
     "0.5000000000000000000000", "0.5000000000000000000000<enter> ", CheckVerdict::kAccepted},
    {"grouped intervals", Kind::kGrouped, GroupedLot(10, {{2, 100}, {3, 100}, {5, 200}}), "0.6",
     "0.6<enter><enter>", CheckVerdict::kAccepted},
    {"grouped, no components", Kind::kGrouped, GroupedLot(0, {{0, 100}}), "0.6", "<enter>",
     CheckVerdict::kAccepted},
    {"an accepted Weibull fit", Kind::kWeibull, kWeibullAccepted, "0.9", "0.9<enter> ",
     CheckVerdict::kAccepted},
    {"a rejected Weibull fit", Kind::kWeibull,
     FailureTimeLot(10, {10, 11, 12, 13, 500}, TimesEstimation::kParametric), "0.9", " ",
     CheckVerdict::kAccepted},
    {"a Weibull lot of one failure", Kind::kWeibull,
     FailureTimeLot(10, {100}, TimesEstimation::kParametric), "0.9", " ", CheckVerdict::kAccepted},
    {"text for R", Kind::kFailureTimes, FailureTimeLot(4, {10, 20, 30, 40}), "abc", "",
     CheckVerdict::kRefused},
    {"R of 1 for Weibull", Kind::kWeibull, kWeibullAccepted, "1", "", CheckVerdict::kRefused},
};

// The report's text, made with no console at all.
ReportText CompanionText(const ReportCase& c) {
  CurveSet curves;
  WeibullFit fit;
  switch (c.kind) {
    case Kind::kFailureTimes:
      return ReportTextFor(MakeFailureTimeReport(c.lot, curves), c.typed_r);
    case Kind::kGrouped:
      return ReportTextFor(MakeGroupedReport(c.lot, curves), c.typed_r);
    case Kind::kWeibull:
      return ReportTextFor(MakeWeibullReport(c.lot, fit).report, c.typed_r);
  }
  return {};
}

// The report as the console shows it, to its closing.
std::string ConsoleText(const ReportCase& c) {
  ScriptedMachine scripted(c.keys);
  CurveSet curves;
  WeibullFit fit;
  switch (c.kind) {
    case Kind::kFailureTimes:
      FailureTimeReport(scripted.console(), c.lot, curves);
      break;
    case Kind::kGrouped:
      GroupedReport(scripted.console(), c.lot, curves);
      break;
    case Kind::kWeibull:
      WeibullReport(scripted.console(), c.lot, fit);
      break;
  }
  EXPECT_EQ(scripted.KeysLeft(), 0u);
  return scripted.ConsoleText();
}

TEST(ReportText, IsWhatTheConsoleShowsLetterForLetter) {
  for (const ReportCase& c : kCases) {
    if (c.verdict == CheckVerdict::kRefused) continue;
    SCOPED_TRACE(c.name);
    const ReportText text = CompanionText(c);
    ASSERT_EQ(text.verdict, CheckVerdict::kAccepted);
    EXPECT_FALSE(text.lines.empty());
    EXPECT_EQ(Trimmed(text.lines), ShownReportLines(ConsoleText(c)));
  }
}

TEST(ReportText, RefusesAnRTheConsoleWouldAskAgain) {
  for (const ReportCase& c : kCases) {
    if (c.verdict != CheckVerdict::kRefused) continue;
    SCOPED_TRACE(c.name);
    const ReportText text = CompanionText(c);
    EXPECT_EQ(text.verdict, CheckVerdict::kRefused);
    EXPECT_TRUE(text.lines.empty());
    // The console takes the same text as no answer: it waits for another.
    ScriptedMachine scripted(std::string(c.typed_r) + "<enter>");
    CurveSet curves;
    WeibullFit fit;
    if (c.kind == Kind::kWeibull) {
      EXPECT_THROW(WeibullReport(scripted.console(), c.lot, fit), ScriptEnded);
    } else {
      EXPECT_THROW(FailureTimeReport(scripted.console(), c.lot, curves), ScriptEnded);
    }
    EXPECT_EQ(scripted.EventsNamed("sound").size(), 1u);
  }
}

TEST(ReportText, LeavesOutTheNoticesToWait) {
  const ReportText text = CompanionText(kCases[7]);
  for (const std::string& line : text.lines) {
    EXPECT_EQ(line.find("Asteptati"), std::string::npos);
    EXPECT_EQ(line.find("Apasati"), std::string::npos);
  }
  EXPECT_EQ(text.lines.back().rfind(" Abaterea medie patratica", 0), 0u);
}

// The console's lines of the report after a load and its review: from the
// line after the review's closing line on.
std::vector<std::string> ReportAfterReview(const std::string& console_text) {
  std::string after;
  std::istringstream text(console_text);
  for (std::string line; std::getline(text, line);) {
    after += line + "\n";
    if (line.starts_with("Dintr-un lot de ") || line.starts_with("Lotul de test are "))
      after.clear();
  }
  return ShownReportLines(after);
}

struct SampleCase {
  const char* lot;          // a sample lot of workspace/
  const char* review_keys;  // the review's answer and its closing key
  Estimation estimation;    // the same answer, for the companion
};

const SampleCase kSampleCases[] = {
    {"LOTP", "n ", Estimation::kNonParametric},
    {"LOTW1", "p ", Estimation::kParametric},
    {"LOTW2", "p ", Estimation::kParametric},
    {"LOTI", " ", Estimation::kNonParametric},
};

// A sample lot loaded, reviewed and computed in the whole program, against
// the companion's way: decode the file, apply the answer, make the report.
TEST(ReportText, OfASampleLotIsWhatTheWholeProgramShows) {
  for (const SampleCase& c : kSampleCases) {
    SCOPED_TRACE(c.lot);
    const fs::path dir = testing::ScratchDir(c.lot);
    fs::copy_file(fs::path(FIAB_SOURCE_DIR) / "workspace" / c.lot, dir / c.lot);
    const testing::ScriptRun run = testing::RunScript(
        std::string(testing::kToLoad) + c.lot + "<enter>" + c.review_keys + "0.5<enter> <enter>",
        dir);

    const std::optional<TestLot> lot = testing::WorkspaceLot(c.lot);
    ASSERT_TRUE(lot.has_value());
    TestLot reviewed = *lot;
    ApplyReviewAnswer(reviewed, c.estimation);
    CurveSet curve_set;
    WeibullFit fit;
    const ReportText text = ReportTextFor(MakeLotReport(reviewed, curve_set, fit), "0.5");
    ASSERT_EQ(text.verdict, CheckVerdict::kAccepted);
    EXPECT_GE(text.lines.size(), 2u);
    EXPECT_EQ(Trimmed(text.lines), ReportAfterReview(run.ConsoleText()));
  }
}

}  // namespace
}  // namespace fiab
