/*
 * Runs the console and the graphics screen on a headless host that takes its keys from a script,
 * then checks what the host recorded: the event log, the console history and the picture files.
 * Keys are consumed in order across text and graphics screens, and asking for one past the end
 * throws ScriptEnded.
 */
#include "platform/headless/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/headless/scratch_folder.h"
#include "platform/machine.h"
#include "support/headless_run.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;
using Lines = std::vector<std::string>;

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(HeadlessHostTest, LogsEveryPlatformEventInTheRunnersWords) {
  ScriptedMachine scripted("a<down>");
  TextConsole& console = scripted.console();
  console.Beep(1000, 500);
  console.WaitForAnyKey();
  OpenMediumResScreen(scripted.machine());
  // The script gives the codes 97, 0 and 80. The down key is the pair 0, 80 and one ReadKey takes
  // one code, so the pair survives the screen change between its halves.
  EXPECT_EQ(console.ReadKey(), 0);
  CloseGraphicsScreen(scripted.machine());
  OpenHighResScreen(scripted.machine());
  EXPECT_EQ(console.ReadKey(), 80);
  EXPECT_EQ(scripted.Events(), (Lines{"sound 1000", "delay 500", "nosound", "key 97",
                                      "open 320x200", "key 0", "close", "open 640x200", "key 80"}));
  EXPECT_EQ(scripted.EventsNamed("key"), (Lines{"key 97", "key 0", "key 80"}));
}

TEST(HeadlessHostTest, KeyWaitingIsSilentAndTheScriptEndThrows) {
  ScriptedMachine scripted("x");
  EXPECT_TRUE(scripted.console().KeyWaiting());
  EXPECT_TRUE(scripted.Events().empty());
  EXPECT_EQ(scripted.KeysLeft(), 1u);
  scripted.console().ReadKey();
  EXPECT_EQ(scripted.KeysLeft(), 0u);
  // Polling throws as well: if it returned false here, a loop waiting for a key would never end.
  EXPECT_THROW(scripted.console().KeyWaiting(), ScriptEnded);
  EXPECT_THROW(scripted.console().ReadKey(), ScriptEnded);
  EXPECT_THROW(scripted.console().WaitForAnyKey(), ScriptEnded);
  // The failed reads above must add no event.
  EXPECT_EQ(scripted.Events(), Lines{"key 120"});
}

TEST(HeadlessHostTest, ConsoleHistoryKeepsScrolledAndClearedRows) {
  ScriptedMachine scripted("");
  TextConsole& console = scripted.console();
  console.Write("first   ");
  console.EndLines(TextConsole::kRows);  // "first" scrolls off the top
  console.Write("second");
  console.ClearScreen();
  console.Write("third");
  Lines expected{"first"};
  // The first kRows - 1 line ends bring the cursor to the bottom row and the last one scrolls
  // "first" away. At the clear the screen is thus kRows - 1 blank rows with "second" below them.
  expected.insert(expected.end(), TextConsole::kRows - 1, "");
  expected.push_back("second");
  expected.emplace_back("\f");
  expected.push_back("third");
  expected.insert(expected.end(), TextConsole::kRows - 1, "");
  std::string text;
  for (const std::string& line : expected) text += line + "\n";
  EXPECT_EQ(scripted.ConsoleText(), text);
  EXPECT_EQ(scripted.Screen().front(), "third");
}

TEST(HeadlessHostTest, FramesAreWrittenBeforeKeysOnlyWhenThePictureChanged) {
  const std::filesystem::path frames = testing::ScratchDir("frames");
  // Five keys for the five reads below, yet four files: the number in a name counts pictures, not
  // keys.
  HeadlessHost host({'a', 'b', 'c', 'd', 'e'}, {ScreenOpening::kWorks, frames});
  ScratchFolder scratch;
  Machine machine(host, scratch.folder());
  machine.console.ReadKey();  // 0001: the blank console
  machine.console.ReadKey();  // unchanged
  machine.console.Write("x");
  machine.console.ReadKey();  // 0002
  OpenMediumResScreen(machine);
  machine.console.ReadKey();  // 0003: the framed screen
  machine.graphics.Line(10, 10, 20, 10);
  machine.console.ReadKey();  // 0004
  Lines names;
  for (const auto& entry : std::filesystem::directory_iterator(frames)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives entries in no set order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Lines{"0001.txt", "0002.txt", "0003.png", "0004.png"}));
  EXPECT_EQ(FileText(frames / "0001.txt"), std::string(TextConsole::kRows, '\n'));
  EXPECT_EQ(FileText(frames / "0002.txt"), "x" + std::string(TextConsole::kRows, '\n'));
}

}  // namespace
}  // namespace fiab
