#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accepted_report.h"
#include "support/headless_run.h"

namespace fiab {
namespace {

using testing::AcceptedReportRows;
using testing::RunScript;
using testing::ScratchDir;

TEST(WeibullProgram, EnteredLotRunsTheWholeBranch) {
  // N = 10, parametric, four failure times; R = 0.9; a key after the
  // report, a key to leave the chart; the script then ends in the main menu.
  const std::string script = std::string(testing::kToEnter) +
                             "10<enter>p4<enter>100<enter>200<enter>300<enter>400<enter>"
                             "0.9<enter>  ";
  const testing::ScriptRun run = RunScript(script, ScratchDir("weibull_program"));

  EXPECT_EQ(3, run.exit_code);
  const std::vector<std::string> expected = AcceptedReportRows();
  const auto risk_line = std::find(run.console.begin(), run.console.end(), expected[1]);
  ASSERT_NE(run.console.end(), risk_line);
  ASSERT_GE(run.console.end() - risk_line, static_cast<long>(expected.size() - 1));
  EXPECT_EQ(
      std::vector<std::string>(expected.begin() + 1, expected.end()),
      std::vector<std::string>(risk_line, risk_line + static_cast<long>(expected.size() - 1)));

  // The report's tones, then the chart screen and back to the main menu.
  const std::vector<std::string> tones = run.EventsNamed("sound");
  EXPECT_EQ((std::vector<std::string>{"sound 800", "sound 500"}), tones);
  const std::vector<std::string> events = run.events;
  const auto last_tone = std::find(events.begin(), events.end(), "sound 500");
  EXPECT_EQ(2, std::count(last_tone, events.end(), "open 320x200"));
  EXPECT_TRUE(run.graphics.has_value());
}

}  // namespace
}  // namespace fiab
