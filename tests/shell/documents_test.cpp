#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_device.h"

namespace fiab {
namespace {

constexpr int kMaxLineWidth_px = 310;
constexpr std::size_t kMinLines = 60;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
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
    const std::vector<std::string> lines =
        CrLfLines(ReadWhole(std::filesystem::path(FIAB_SOURCE_DIR) / "workspace" / name));
    EXPECT_GE(lines.size(), kMinLines) << name;
    for (const std::string& line : lines) {
      for (char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << name << ": " << line;
      EXPECT_LE(graphics.TextWidth(line), kMaxLineWidth_px) << name << ": " << line;
    }
  }
}

}  // namespace
}  // namespace fiab
