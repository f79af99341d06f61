/*
 * Shows documents on a scripted machine and judges the viewer by the pixels it leaves and, for
 * empty documents, by the logged events. Most tests compare two pictures: the one under test and
 * one of a simpler document that should look the same, so no text has to be read back from the
 * screen. View does the common work: it opens the menu screen, runs the viewer on the keys and
 * records whether it returned or was still waiting when the script ran out.
 */
#include "shell/document_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "picture_probe.h"
#include "platform/headless/headless_host.h"
#include "shell/menu_screen.h"
#include "support/headless_run.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::CountColour;
using testing::ScriptedMachine;

// Box corners are inclusive, so this is 318 by 198 pixels, the screen without its one-pixel
// border.
constexpr testing::PixelBox kInsideFrame{1, 1, 318, 198};
constexpr testing::PixelBox kWholeScreen{0, 0, 319, 199};

// Lines "Randul first" .. "Randul last", each ended by CR LF.
std::string NumberedLines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "Randul " + std::to_string(i) + "\r\n";
  return text;
}

std::string WriteDocument(std::string_view name, const std::string& content) {
  const std::filesystem::path path = testing::ScratchDir(name) / "doc.txt";
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

struct Viewed {
  Framebuffer picture;
  bool returned = false;  // the viewer was left; otherwise it still waits for a key
  std::vector<std::string> events;
};

// Shows the document on a fresh menu screen with the keys of the script.
Viewed View(const std::string& path, std::string_view keys) {
  // The script must end in Esc for the viewer to return. Otherwise the machine throws ScriptEnded
  // once the keys are used up, the catch leaves returned false, and the picture is still taken as
  // it stood at that moment.
  ScriptedMachine scripted(keys);
  OpenMenuScreen(scripted.machine());
  Viewed viewed;
  try {
    ShowDocument(scripted.machine(), path);
    viewed.returned = true;
  } catch (const ScriptEnded&) {
  }
  viewed.picture = scripted.graphics().framebuffer();
  viewed.events = scripted.Events();
  return viewed;
}

// The two counts together settle every pixel: 318 * 198 = 62964 inside must be colour 0, which
// leaves exactly the 1036 border pixels for colour 2, and 62964 + 1036 = 64000 = 320 * 200.
bool FrameAlone(const Framebuffer& picture) {
  // The top and bottom rows take the corners, so the side columns add only 198 each.
  const int frame_px = 2 * 320 + 2 * 198;
  return CountColour(picture, kWholeScreen, 2) == frame_px &&
         CountColour(picture, kInsideFrame, 0) == 318 * 198;
}

struct PagingCase {
  int line_count;
  std::string_view keys;
  int first_shown;  // the page then shows these lines of the document
  int last_shown;
};

// A document of line_count numbered lines after the keys shows the same
// picture as a one-page document of lines first_shown..last_shown.
const PagingCase kPagingCases[] = {
    {63, "", 1, 21},
    {63, "<down>", 22, 42},
    {63, "<down><down>", 43, 63},
    {63, "<down><down><down>", 43, 63},
    {63, "<down><down><up>", 22, 42},
    {63, "<down><down><up><up>", 1, 21},
    {50, "<down><down>", 43, 50},
    {50, "<down><down><up>", 9, 29},
    {30, "<down>", 22, 30},
    {30, "<down><up>", 22, 30},
    {21, "<down>", 1, 21},
    {21, "<up><enter><left><right>x", 1, 21},
};

TEST(ShowDocument, PagesDownAndStepsBackFortyTwoLines) {
  for (const PagingCase& c : kPagingCases) {
    const Viewed paged = View(WriteDocument("paged", NumberedLines(1, c.line_count)), c.keys);
    const Viewed expected =
        View(WriteDocument("expected", NumberedLines(c.first_shown, c.last_shown)), "");
    // Makes sure the reference picture has text in it; otherwise two blank pages would compare as
    // equal.
    EXPECT_GT(CountColour(expected.picture, kInsideFrame, 3), 0);
    EXPECT_FALSE(paged.returned);
    EXPECT_TRUE(paged.picture.pixels == expected.picture.pixels)
        << c.line_count << " lines, keys " << c.keys << ": expected lines " << c.first_shown << ".."
        << c.last_shown;
  }
}

// Guards the paging test: if different lines gave the same picture, its comparisons would prove
// nothing.
TEST(ShowDocument, PagesDifferFromEachOther) {
  const std::string path = WriteDocument("paged", NumberedLines(1, 63));
  EXPECT_FALSE(View(path, "").picture.pixels == View(path, "<down>").picture.pixels);
}

// Also covers mixed line ends within one document and a last line that has none.
TEST(ShowDocument, LineEndsOfEveryKindShowTheSamePage) {
  const Viewed classic = View(WriteDocument("crlf", "unu\r\ndoi\r\ntrei\r\n"), "");
  for (std::string_view content : {"unu\ndoi\ntrei\n", "unu\rdoi\rtrei", "unu\r\ndoi\ntrei"}) {
    EXPECT_TRUE(View(WriteDocument("other", std::string(content)), "").picture.pixels ==
                classic.picture.pixels)
        << content;
  }
}

// The 45 characters beyond 255 must vanish rather than wrap into a line of their own, which would
// push "Randul 2" down and change the picture.
TEST(ShowDocument, LongLineShowsItsStartAndTheNextLineFollows) {
  const Viewed long_line =
      View(WriteDocument("long", std::string(300, 'W') + "\r\nRandul 2\r\n"), "");
  const Viewed cut = View(WriteDocument("cut", std::string(255, 'W') + "\r\nRandul 2\r\n"), "");
  EXPECT_TRUE(long_line.picture.pixels == cut.picture.pixels);
}

// After two characters the tab is worth six blanks, which puts "c" in column 8 counted from 0.
TEST(ShowDocument, TabShowsAsBlanks) {
  const Viewed tab = View(WriteDocument("tab", "ab\tc\r\n"), "");
  const Viewed blanks = View(WriteDocument("blanks", "ab      c\r\n"), "");
  EXPECT_TRUE(tab.picture.pixels == blanks.picture.pixels);
}

// Leaving a document that had text keeps the frame, unlike leaving an empty or missing one, where
// the whole screen ends up in colour 0.
TEST(ShowDocument, EscClearsInsideTheFrameAndReturns) {
  const Viewed left = View(WriteDocument("doc", NumberedLines(1, 30)), "<down><esc>");
  EXPECT_TRUE(left.returned);
  EXPECT_TRUE(FrameAlone(left.picture));
}

// A document with nothing to show keeps the frame alone until Esc, waiting
// 10 ms before each key, then clears the whole screen.
struct EmptyCase {
  std::string_view name;
  std::string content;
};

// The second file is not empty on disk, but its Ctrl-Z comes before the first line, so there is
// nothing to show.
const EmptyCase kEmptyCases[] = {
    {"empty", ""},
    {"ctrl-z", "\x1aRandul 1\r\nRandul 2\r\n"},
};

TEST(ShowDocument, EmptyDocumentShowsTheFrameUntilEsc) {
  for (const EmptyCase& c : kEmptyCases) {
    const std::string path = WriteDocument(c.name, c.content);
    const Viewed waiting = View(path, "<down><up><enter>");
    EXPECT_FALSE(waiting.returned) << c.name;
    EXPECT_TRUE(FrameAlone(waiting.picture)) << c.name;

    const Viewed left = View(path, "<down><esc>");
    EXPECT_TRUE(left.returned) << c.name;
    EXPECT_EQ(CountColour(left.picture, kWholeScreen, 0), 320 * 200) << c.name;
    // Down arrives as two codes, 0 and then 80, with a single wait before the pair; Esc is the one
    // code 27.
    const std::vector<std::string> expected_tail = {"delay 10", "key 0", "key 80", "delay 10",
                                                    "key 27"};
    // Must be fatal: the three-iterator std::equal below would read before the start of a shorter
    // event log.
    ASSERT_GE(left.events.size(), expected_tail.size());
    // Compares from the back, so whatever was logged while the screen opened does not matter.
    EXPECT_TRUE(std::equal(expected_tail.rbegin(), expected_tail.rend(), left.events.rbegin()))
        << c.name;
  }
}

TEST(ShowDocument, MissingDocumentSaysSoUntilEsc) {
  const std::string path = (testing::ScratchDir("missing") / "lipsa.txt").string();
  const Viewed waiting = View(path, "<down><enter>");
  EXPECT_FALSE(waiting.returned);
  EXPECT_EQ(waiting.picture.At(0, 100), 2);
  // The message is in two colours, 3 above and 2 below. The boxes start at column 20 to keep the
  // frame, itself colour 2, out of the counts.
  EXPECT_GT(CountColour(waiting.picture, {20, 80, 300, 100}, 3), 0);
  EXPECT_GT(CountColour(waiting.picture, {20, 101, 300, 120}, 2), 0);

  const Viewed left = View(path, "<esc>");
  EXPECT_TRUE(left.returned);
  EXPECT_EQ(CountColour(left.picture, kWholeScreen, 0), 320 * 200);
}

// Entries named as a document that cannot be read as one; each must show
// the page of a missing document, neither hang nor end the program.
struct UnreadableDocument {
  const char* what;
  // Returns void because ASSERT_EQ needs that. A failure in it leaves only this function, and the
  // calling test goes on.
  void (*make)(const std::filesystem::path& path);
};

// Opening a pipe for reading normally blocks until someone writes to it, and /dev/zero never
// reaches an end, so a viewer that simply opened and read either would hang this test.
const UnreadableDocument kUnreadableDocuments[] = {
    {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    {"a named pipe",
     [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
    {"a link to an endless device",
     [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
};

TEST(ShowDocument, UnreadableDocumentShowsTheMissingDocumentPage) {
  for (const UnreadableDocument& c : kUnreadableDocuments) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = testing::ScratchDir("unreadable") / "teod.txt";
    c.make(path);
    const Viewed waiting = View(path.string(), "<down><enter>");
    const Viewed left = View(path.string(), "<esc>");
    // Removes the entry itself, for a link not its target. The same path is then viewed as a
    // missing document, so the two pictures cannot differ because of the name.
    std::filesystem::remove(path);
    const Viewed missing = View(path.string(), "<down><enter>");
    EXPECT_FALSE(waiting.returned);
    EXPECT_EQ(waiting.picture.pixels, missing.picture.pixels);
    EXPECT_TRUE(left.returned);
  }
}

}  // namespace
}  // namespace fiab
