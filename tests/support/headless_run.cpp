/*
 * Runs the whole program in-process against a headless host and gathers what it left into one
 * plain result. The key script is turned into codes first, then the host, the work folder and the
 * machine are set up, and only after the program has ended are the screen, console, events and
 * graphics state read. The scratch directories give each test a folder of its own to run in.
 */
#include "support/headless_run.h"

#include <gtest/gtest.h>

#include "platform/directory_folder.h"
#include "platform/graphics_device.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/picture_files.h"
#include "platform/headless/run_outputs.h"
#include "platform/headless/run_to_end.h"
#include "platform/machine.h"
#include "shell/program.h"
#include "support/key_codes_of.h"

namespace fiab::testing {
namespace {}  // namespace

std::vector<std::string> EventsWithFirstWord(const std::vector<std::string>& events,
                                             std::string_view word) {
  std::vector<std::string> named;
  for (const std::string& event : events) {
    // An event of a single word has no space; find then gives npos and substr keeps the whole
    // text.
    const std::string_view first = std::string_view(event).substr(0, event.find(' '));
    if (first == word) named.push_back(event);
  }
  return named;
}

std::vector<std::string> ScriptRun::EventsNamed(std::string_view word) const {
  return EventsWithFirstWord(events, word);
}

std::string ScriptRun::ConsoleText() const { return TextLines(console); }

ScriptRun RunScript(std::string_view key_script, const std::filesystem::path& work_dir,
                    ScriptOptions options) {
  HeadlessOptions host_options;
  host_options.screen_opening = options.fail_open ? ScreenOpening::kFails : ScreenOpening::kWorks;
  HeadlessHost host(KeyCodesOf(key_script), host_options);
  std::filesystem::create_directories(work_dir);
  DirectoryFolder folder(std::filesystem::absolute(work_dir));
  Machine machine(host, folder);

  ScriptRun run;
  run.exit_code = RunToEnd(host, machine, RunProgram);
  run.screen = host.ScreenRows();
  run.console = ConsoleLines(host);
  run.events = host.events();
  // Stays empty when no graphics screen is showing at the end, so a test can tell that from a
  // blank picture.
  if (host.graphics_showing()) run.graphics = machine.graphics.framebuffer();
  run.mode = machine.graphics.mode();
  run.background_shade = machine.graphics.background_shade();
  return run;
}

std::filesystem::path ScratchDir(std::string_view name) {
  // Under the running test's own name, so tests run in parallel never share one.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::path(FIAB_BINARY_DIR) / "scratch";
  if (test != nullptr) dir /= std::string(test->test_suite_name()) + "." + test->name();
  dir /= std::string(name);
  // Clears what an earlier run of the same test left; a second call with the same name in one test
  // also empties the folder.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace fiab::testing
