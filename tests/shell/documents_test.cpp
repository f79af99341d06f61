#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_device.h"
#include "support/headless_run.h"

namespace fiab {
namespace {

constexpr int kMaxLineWidth_px = 310;
constexpr std::size_t kMinLines = 60;
constexpr int kLinesPerPage = 21;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::filesystem::path DocumentPath(std::string_view name) {
  return std::filesystem::path(FIAB_SOURCE_DIR) / "workspace" / name;
}

// Splits at CR LF; a line end of any other kind fails the test.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "last line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(Documents, AreAsciiPagesThatFitTheViewerScreen) {
  GraphicsDevice graphics;
  graphics.Reset(GraphicsMode::kMedium320x200);
  graphics.SetTextStyle(Font::kSmallStroked, TextDirection::kHorizontal, 4);
  for (std::string_view name : {"teod.txt", "helpd.txt"}) {
    const std::vector<std::string> lines = CrLfLines(ReadWhole(DocumentPath(name)));
    EXPECT_GE(lines.size(), kMinLines) << name;
    for (const std::string& line : lines) {
      for (char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << name << ": " << line;
      EXPECT_LE(graphics.TextWidth(line), kMaxLineWidth_px) << name << ": " << line;
    }
  }
}

// The text of a line without its leading blanks.
std::string_view Unindented(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// The contents are the lines of the first page that read "k. Title".
std::vector<std::string_view> ContentsEntries(const std::vector<std::string>& lines) {
  static const std::regex kEntry(" +[0-9]+\\. .*");
  const std::size_t first_page_end =
      std::min(lines.size(), static_cast<std::size_t>(kLinesPerPage));
  std::vector<std::string_view> entries;
  for (std::size_t i = 0; i < first_page_end; ++i) {
    if (std::regex_match(lines[i], kEntry)) entries.push_back(Unindented(lines[i]));
  }
  return entries;
}

// Every page is whole, so Up from the last one shows the page before; after
// the contents each page is one chapter, headed by its contents entry.
TEST(Documents, AreWholePagesOfOneChapterEachHeadedAsInTheContents) {
  for (std::string_view name : {"teod.txt", "helpd.txt"}) {
    const std::vector<std::string> lines = CrLfLines(ReadWhole(DocumentPath(name)));
    const auto lines_per_page = static_cast<std::size_t>(kLinesPerPage);
    EXPECT_EQ(lines.size() % lines_per_page, 0u) << name << ": the last page is not whole";
    const std::size_t page_count = lines.size() / lines_per_page;
    const std::vector<std::string_view> entries = ContentsEntries(lines);
    EXPECT_EQ(entries.size() + 1, page_count) << name << ": contents entries and pages";
    for (std::size_t page = 2; page <= std::min(page_count, entries.size() + 1); ++page) {
      EXPECT_EQ(Unindented(lines[(page - 1) * lines_per_page]), entries[page - 2])
          << name << ": the heading of page " << page;
    }
  }
}

// Each document as the main menu opens it: "Notiuni teoretice" is the item
// above "HELP", on which the menu opens.
struct MenuDocument {
  std::string_view name;
  std::string_view open_keys;
};

const MenuDocument kMenuDocuments[] = {
    {"teod.txt", " <up><enter>"},
    {"helpd.txt", " <enter>"},
};

// The picture the whole program shows after `keys`, run in a directory that
// holds `content` under the document's name.
std::vector<std::uint8_t> PictureAfter(std::string_view keys, std::string_view name,
                                       const std::string& content, std::string_view dir) {
  const std::filesystem::path work_dir = testing::ScratchDir(dir);
  std::ofstream(work_dir / name, std::ios::binary) << content;
  const testing::ScriptRun run = testing::RunScript(keys, work_dir);
  EXPECT_EQ(run.exit_code, 3) << name << ", keys " << keys;
  if (!run.graphics) return {};
  return run.graphics->pixels;
}

// The picture of a document made of lines first..last (1-based) of `lines`,
// so it fits on one page.
std::vector<std::uint8_t> PictureOfLines(const MenuDocument& document,
                                         const std::vector<std::string>& lines, int first,
                                         int last) {
  std::string content;
  for (int i = first; i <= last; ++i) content += lines[static_cast<std::size_t>(i - 1)] + "\r\n";
  return PictureAfter(document.open_keys, document.name, content, "expected");
}

std::string Downs(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += "<down>";
  return keys;
}

TEST(Documents, OpenFromTheMainMenuAndPageDownToTheirLastLineAndBack) {
  for (const MenuDocument& document : kMenuDocuments) {
    const std::string content = ReadWhole(DocumentPath(document.name));
    const std::vector<std::string> lines = CrLfLines(content);
    const int line_count = static_cast<int>(lines.size());
    const int page_count = (line_count + kLinesPerPage - 1) / kLinesPerPage;
    ASSERT_GE(page_count, 3) << document.name;
    const auto shown_after = [&](const std::string& paging_keys) {
      return PictureAfter(std::string(document.open_keys) + paging_keys, document.name, content,
                          "paged");
    };

    std::vector<std::uint8_t> previous_page;
    for (int page = 0; page < page_count; ++page) {
      const int first = page * kLinesPerPage + 1;
      const int last = std::min(first + kLinesPerPage - 1, line_count);
      const std::vector<std::uint8_t> shown = shown_after(Downs(page));
      // A page that looks like the one before would mean the keys never reached
      // the document.
      EXPECT_FALSE(shown == previous_page) << document.name << ": page " << page + 1;
      EXPECT_TRUE(shown == PictureOfLines(document, lines, first, last))
          << document.name << ": page " << page + 1 << " should show lines " << first << ".."
          << last;
      previous_page = shown;
    }
    EXPECT_TRUE(shown_after(Downs(page_count)) == previous_page)
        << document.name << ": Down past the last page";
    const int page_before_last = (page_count - 2) * kLinesPerPage + 1;
    EXPECT_TRUE(
        shown_after(Downs(page_count - 1) + "<up>") ==
        PictureOfLines(document, lines, page_before_last, page_before_last + kLinesPerPage - 1))
        << document.name << ": Up from the last page should show the page before";
  }
}

}  // namespace
}  // namespace fiab
