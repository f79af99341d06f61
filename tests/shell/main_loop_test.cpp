/*
 * Drives the program from its title screen with key scripts and checks the title, both menus, the
 * about box and the way into and out of documents. Each run starts afresh, so a script must first
 * pass the title with a key, here a blank, and then walk to the item under test. Most tests go
 * through WaitingPicture, which expects the script to run out while a graphics screen still waits
 * for a key, and then probe single points, count colours in boxes or look for the highlighted
 * cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "picture_probe.h"
#include "support/headless_run.h"

namespace fiab {
namespace {

using testing::CountColour;
using testing::HighlightedCells;
using testing::MainMenuCells;
using testing::PixelBox;
using testing::RunMenuCells;
using testing::RunScript;
using testing::ScratchDir;
using testing::ScriptRun;

// The exit code of a run whose keys ran out while the program still wanted one; a normal end gives
// 0.
constexpr int kScriptEnded = 3;
// Lies just inside the status bar's lines at columns 5 and 314 and rows 175 and 194, so counts and
// comparisons see the text without its box.
constexpr PixelBox kStatusText{6, 176, 313, 193};
// This box and the next include the border lines, so a check that they are cleared covers the
// frame as well.
constexpr PixelBox kRunMenuBox{160, 70, 309, 130};
constexpr PixelBox kAboutBox{160, 50, 309, 150};

struct PixelColour {
  int x, y, colour;
};

// Points on the title's two frames: the outer one stops one column short of
// the right edge, the inner one is colour 2.
const PixelColour kTitleFrames[] = {
    {0, 100, 3}, {318, 100, 3}, {319, 100, 0}, {160, 0, 3},   {160, 199, 3},
    {1, 100, 2}, {317, 100, 2}, {160, 1, 2},   {160, 198, 2},
};

// Points on the main menu's outer frame, its box and dividing lines, and the
// status bar's box.
const PixelColour kMainMenuLines[] = {
    {0, 100, 3}, {319, 100, 3}, {10, 100, 3},  {150, 100, 3}, {80, 50, 3},
    {80, 70, 3}, {80, 90, 3},   {80, 110, 3},  {80, 130, 3},  {80, 150, 3},
    {5, 185, 3}, {314, 185, 3}, {160, 175, 3}, {160, 194, 3},
};

// Points on the run menu's box and dividing lines.
const PixelColour kRunMenuLines[] = {
    {160, 100, 3}, {309, 100, 3}, {230, 70, 3}, {230, 90, 3}, {230, 110, 3}, {230, 130, 3},
};

ScriptRun RunKeys(std::string_view keys) { return RunScript(keys, ScratchDir("work")); }

// Exactly one cell shows its item in colour 2, wholly recoloured; every
// other cell shows its item in colour 3.
void ExpectHighlight(const Framebuffer& picture, const std::vector<PixelBox>& cells, int index,
                     std::string_view keys) {
  // Finds the highlighted cells in the picture and demands a list of just this index, so a
  // highlight left behind on another item fails.
  EXPECT_EQ(HighlightedCells(picture, cells), std::vector<int>{index}) << keys;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const bool highlighted = static_cast<int>(i) == index;
    // Catches a half-recoloured item: the highlighted cell may keep no pixel of colour 3, while
    // each other cell must still have some.
    EXPECT_EQ(CountColour(picture, cells[i], 3) == 0, highlighted) << keys << ", cell " << i;
  }
}

// The picture of a run that still waits for a key on a graphics screen.
Framebuffer WaitingPicture(const ScriptRun& run) {
  // These checks do not stop the test, since the function returns a value. The blank picture
  // stands in when no graphics screen shows, so the caller goes on and fails on its own checks
  // instead of reading an empty optional.
  EXPECT_EQ(run.exit_code, kScriptEnded);
  EXPECT_TRUE(run.graphics.has_value());
  return run.graphics.value_or(Framebuffer(320, 200));
}

// Copies the status area row by row, so that two texts can be compared without knowing what they
// say.
std::vector<std::uint8_t> StatusPixels(const Framebuffer& picture) {
  std::vector<std::uint8_t> pixels;
  for (int y = kStatusText.y1; y <= kStatusText.y2; ++y) {
    for (int x = kStatusText.x1; x <= kStatusText.x2; ++x) pixels.push_back(picture.At(x, y));
  }
  return pixels;
}

TEST(TitleScreen, ShowsFramesTextsAndShadeUntilAKey) {
  const ScriptRun run = RunKeys("");
  const Framebuffer title = WaitingPicture(run);
  EXPECT_EQ(run.events.front(), "open 320x200");
  EXPECT_EQ(run.background_shade, 2);
  for (const PixelColour& p : kTitleFrames)
    EXPECT_EQ(title.At(p.x, p.y), p.colour) << p.x << "," << p.y;
  EXPECT_GT(CountColour(title, {20, 5, 300, 155}, 3), 0);
  EXPECT_GT(CountColour(title, {100, 183, 220, 196}, 2), 0);
}

TEST(MainMenu, DrawsBoxCellsAndStatusBar) {
  const Framebuffer menu = WaitingPicture(RunKeys(" "));
  for (const PixelColour& p : kMainMenuLines)
    EXPECT_EQ(menu.At(p.x, p.y), p.colour) << p.x << "," << p.y;
  // The title's inner frame is gone: the screen was cleared.
  EXPECT_EQ(menu.At(1, 100), 0);
  EXPECT_GT(CountColour(menu, kStatusText, 2), 0);
}

// Items count from 0 at the top. The main menu opens on item 1 of five, so Up twice goes 1, 0, 4
// and Down four times goes 1, 2, 3, 4, 0. Esc jumps to item 4 from wherever the highlight is and
// stays there when pressed again.
struct HighlightCase {
  std::string_view keys;
  int highlight;
};

// Keys after the title, and the menu item highlighted then.
const HighlightCase kMainMenuCases[] = {
    {" ", 1},
    {" <up>", 0},
    {" <up><up>", 4},
    {" <down><down><down>", 4},
    {" <down><down><down><down>", 0},
    {" <esc>", 4},
    {" <down><esc><esc>", 4},
    {" <left><right>x1 <f1><home><tab>", 1},
};

TEST(MainMenu, HighlightsOneItemAndWrapsAround) {
  for (const HighlightCase& c : kMainMenuCases) {
    const Framebuffer menu = WaitingPicture(RunKeys(c.keys));
    ExpectHighlight(menu, MainMenuCells(), c.highlight, c.keys);
  }
}

TEST(MainMenu, StatusBarExplainsTheHighlightedItem) {
  // The text for item 2 is the yardstick: opening the run menu must replace it, and both Esc from
  // that menu and coming back from item 3 must restore it.
  const auto status_on_run_item = StatusPixels(WaitingPicture(RunKeys(" <down>")));
  EXPECT_NE(StatusPixels(WaitingPicture(RunKeys(" "))), status_on_run_item);
  EXPECT_NE(StatusPixels(WaitingPicture(RunKeys(" <down><enter>"))), status_on_run_item);
  EXPECT_EQ(StatusPixels(WaitingPicture(RunKeys(" <down><enter><esc>"))), status_on_run_item);
  EXPECT_EQ(StatusPixels(WaitingPicture(RunKeys(" <down><down><up>"))), status_on_run_item);
}

// Esc only moves to the last item; Enter there ends the program. The screen has to be closed
// before the exit is logged, hence the order of the last two events.
TEST(MainMenu, EscThenEnterEndsTheProgram) {
  const ScriptRun run = RunKeys(" <esc><enter>");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(run.graphics.has_value());
  // Must be fatal, because size() - 2 is unsigned and would wrap around on a shorter log.
  ASSERT_GE(run.events.size(), 2u);
  EXPECT_EQ(run.events[run.events.size() - 2], "close");
  EXPECT_EQ(run.events.back(), "exit 0");
}

TEST(MainMenu, ScreenThatCannotOpenEndsWithCodeOne) {
  const ScriptRun run = RunScript(" ", ScratchDir("work"), {.fail_open = true});
  EXPECT_EQ(run.exit_code, 1);
  // Compares the full list, so exactly one sound is allowed.
  EXPECT_EQ(run.EventsNamed("sound"), std::vector<std::string>{"sound 1000"});
  EXPECT_EQ(run.events.back(), "exit 1");
  EXPECT_NE(run.ConsoleText().find("EROARE : "), std::string::npos);
}

TEST(AboutBox, StaysUntilEscWithAnIntactThickFrame) {
  // The first Enter opens the box, and the four keys after it are ones the box must ignore without
  // damage to its frame.
  const ScriptRun run = RunKeys(" <down><down><enter><enter><up><down><left>");
  const Framebuffer about = WaitingPicture(run);
  for (int y = 50; y <= 150; ++y) {
    for (int x : {160, 161, 308, 309}) EXPECT_EQ(about.At(x, y), 2) << x << "," << y;
  }
  for (int x = 160; x <= 309; ++x) {
    for (int y : {50, 51, 149, 150}) EXPECT_EQ(about.At(x, y), 2) << x << "," << y;
  }
  EXPECT_GT(CountColour(about, {163, 52, 306, 85}, 2), 0);   // the title
  EXPECT_GT(CountColour(about, {163, 86, 306, 147}, 3), 0);  // the notice
  // Every key of the box is read after a 10 ms wait.
  const auto delays = run.EventsNamed("delay");
  // Four ignored keys give four waits, and a fifth comes before the read that finds the script
  // empty. The count runs over the entire log, so a 10 ms wait outside the box would break it too.
  EXPECT_EQ(std::count(delays.begin(), delays.end(), "delay 10"), 5);
}

TEST(AboutBox, EscClearsTheBoxAndKeepsTheMenu) {
  const Framebuffer menu = WaitingPicture(RunKeys(" <down><down><enter><esc>"));
  // The box spans columns 160 to 309 and rows 50 to 150, both ends included, which makes 150 by
  // 101 pixels.
  EXPECT_EQ(CountColour(menu, kAboutBox, 0), 150 * 101);
  ExpectHighlight(menu, MainMenuCells(), 3, "");
}

TEST(RunMenu, DrawsItsBoxBesideTheMainMenu) {
  const Framebuffer menu = WaitingPicture(RunKeys(" <down><enter>"));
  for (const PixelColour& p : kRunMenuLines)
    EXPECT_EQ(menu.At(p.x, p.y), p.colour) << p.x << "," << p.y;
  // The main menu keeps its highlight on item 2 while the run menu is open beside it.
  ExpectHighlight(menu, MainMenuCells(), 2, "");
}

// Keys after the title, and the run-menu item highlighted then.
const HighlightCase kRunMenuCases[] = {
    {" <down><enter>", 0},
    {" <down><enter><up>", 2},
    {" <down><enter><up><down>", 0},
    {" <down><enter><down><down><down>", 0},
    {" <down><enter><left><right>x <f2>", 0},
    {" <down><enter><down><esc><enter>", 1},
    {" <down><enter><up><esc><up><down><enter>", 2},
};

// The three items wrap like those of the main menu. The position outlives Esc, even when the main
// highlight moves away and back before Enter, as in the last case, which reopens on item 2.
TEST(RunMenu, HighlightsOneItemWrapsAndReopensWhereItWasLeft) {
  for (const HighlightCase& c : kRunMenuCases) {
    const Framebuffer menu = WaitingPicture(RunKeys(c.keys));
    ExpectHighlight(menu, RunMenuCells(), c.highlight, c.keys);
  }
}

TEST(RunMenu, EscClearsItsBoxAndBackToRunProgram) {
  const Framebuffer menu = WaitingPicture(RunKeys(" <down><enter><down><esc>"));
  EXPECT_EQ(CountColour(menu, kRunMenuBox, 0), 150 * 61);
  ExpectHighlight(menu, MainMenuCells(), 2, "");
}

// The second run-menu item asks for a file name on the text console, so graphics must close before
// it and open again afterwards, with shade and main menu set up anew.
TEST(RunMenu, RunCommandLeavesGraphicsAndComesBackToAFreshScreen) {
  const std::filesystem::path dir = ScratchDir("work");
  const ScriptRun run = RunScript(" <down><enter><down><enter>LOTNOU<enter>", dir);
  const Framebuffer menu = WaitingPicture(run);
  EXPECT_TRUE(std::filesystem::exists(dir / "LOTNOU"));
  const std::vector<std::string> screens = {"open 320x200", "close", "open 320x200"};
  std::vector<std::string> switches;
  // Keeps only the screen switches, in order, so keys and other events logged between them do not
  // matter.
  for (const std::string& event : run.events) {
    if (event == "open 320x200" || event == "close") switches.push_back(event);
  }
  EXPECT_EQ(switches, screens);
  EXPECT_EQ(run.background_shade, 2);
  EXPECT_EQ(menu.At(0, 100), 3);
  EXPECT_EQ(menu.At(1, 100), 0);  // no title frame
  ExpectHighlight(menu, MainMenuCells(), 2, "");

  // The last Enter reopens the run menu from the fresh screen, and it must still stand on item 1,
  // the command just run. LOTNOU is already in the directory by now, so this run gives another
  // name.
  const Framebuffer reopened =
      WaitingPicture(RunScript(" <down><enter><down><enter>LOTDOI<enter><enter>", dir));
  ExpectHighlight(reopened, RunMenuCells(), 1, "");
}

struct DocumentCase {
  std::string_view keys;
  std::string_view file_name;
};

// Keys after the title and the document they open.
const DocumentCase kDocumentCases[] = {
    {" <enter>", "helpd.txt"},
    {" <up><enter>", "teod.txt"},
};

TEST(MainMenu, OpensTheTwoDocumentsAndComesBack) {
  for (const DocumentCase& c : kDocumentCases) {
    const std::filesystem::path dir = ScratchDir("docs");
    // The document is a single line holding its own file name, so text may appear only at the top
    // of the page; the check below row 20 relies on that.
    std::ofstream(dir / c.file_name, std::ios::binary) << c.file_name << "\r\n";
    const Framebuffer shown = WaitingPicture(RunScript(c.keys, dir));
    EXPECT_EQ(shown.At(0, 100), 2) << c.file_name;  // the viewer's frame
    EXPECT_GT(CountColour(shown, {2, 2, 100, 12}, 3), 0) << c.file_name;
    EXPECT_EQ(CountColour(shown, {2, 20, 317, 197}, 3), 0) << c.file_name;

    const Framebuffer back = WaitingPicture(RunScript(std::string(c.keys) + "<esc>", dir));
    // Colour 3 here is the menu's outer frame, drawn where the viewer had its frame in colour 2,
    // so this shows that the menu screen was drawn again.
    EXPECT_EQ(back.At(0, 100), 3) << c.file_name;
    EXPECT_EQ(HighlightedCells(back, MainMenuCells()).size(), 1u) << c.file_name;
  }
}

}  // namespace
}  // namespace fiab
