/*
 * Feeds a scripted string of keys to the whole program in a headless run, then reads back what the
 * run recorded. Each test first matches the printed report against the console history, row for
 * row from the report's first line, and then uses the event list to check that a chart screen
 * opens after the right key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nonparam_fixtures.h"
#include "support/headless_run.h"

namespace fiab {
namespace {

// The rows of the console history from the first one equal to `first`.
std::vector<std::string> RowsFrom(const testing::ScriptRun& run, const std::string& first,
                                  std::size_t count) {
  const auto start = std::find(run.console.begin(), run.console.end(), first);
  if (start == run.console.end()) return {};
  const auto available = static_cast<std::size_t>(run.console.end() - start);
  // The count is cut to the rows left, so asking for 8 when 5 remain gives 5 and the caller's
  // comparison fails.
  return {start, start + static_cast<std::ptrdiff_t>(std::min(count, available))};
}

TEST(WholeProgram, EnteredFailureTimesAreReportedThenCharted) {
  // The trailing space is the key press that shows up as "key 32" among the events.
  const std::string keys = std::string(testing::kToEnter) +
                           "4<enter>np4<enter>10<enter>20<enter>30<enter>40<enter>"
                           "0.5<enter> ";
  const testing::ScriptRun run = testing::RunScript(keys, testing::ScratchDir("nonparam_ft"));
  EXPECT_EQ(run.exit_code, 3);
  const std::vector<std::string> expected = testing::FourFailureTimesReport();
  EXPECT_EQ(RowsFrom(run, expected.front(), expected.size()), expected);
  // The key after the report opens the two-colour chart screen.
  const auto last_key = std::find(run.events.rbegin(), run.events.rend(), "key 32");
  ASSERT_NE(last_key, run.events.rend());
  // In a reverse iterator, one step back is the event that came next in time.
  EXPECT_EQ(*(last_key - 1), "open 640x200");
}

TEST(WholeProgram, EnteredIntervalsAreReportedThenCharted) {
  const std::string keys = std::string(testing::kToEnter) +
                           "10<enter>ni3<enter>2<enter>100<enter>3<enter>100<enter>5<enter>"
                           "200<enter>0.6<enter><enter>";
  const testing::ScriptRun run = testing::RunScript(keys, testing::ScratchDir("nonparam_gr"));
  EXPECT_EQ(run.exit_code, 3);
  const std::vector<std::string> expected = testing::TenComponentsReport();
  EXPECT_EQ(RowsFrom(run, expected.front(), expected.size()), expected);
  // The chart screen opens after the one-second wait and the final Enter.
  const auto wait = std::find(run.events.begin(), run.events.end(), "delay 1000");
  ASSERT_NE(wait, run.events.end());
  const std::vector<std::string> after(wait + 1, run.events.end());
  // The size is asserted first because the two indexed checks below need both events.
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], "key 13");
  EXPECT_EQ(after[1], "open 320x200");
}

}  // namespace
}  // namespace fiab
