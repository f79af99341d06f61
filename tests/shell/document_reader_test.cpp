/*
 * Writes small files byte by byte and checks how DocumentReader divides them into lines, where it
 * stops, and that it can start over. Callers test IsOpen first, then call ReadLine until AtEnd
 * turns true.
 */
#include "shell/document_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/headless_run.h"

namespace fiab {
namespace {

std::vector<std::string> LinesOf(const std::string& content) {
  const std::filesystem::path path = testing::ScratchDir("reader") / "doc.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the reader opens it.
  std::ofstream(path, std::ios::binary) << content;
  DocumentReader reader(path);
  // A fatal assertion cannot be used here, because the function returns a value.
  EXPECT_TRUE(reader.IsOpen());
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

// CR LF counts as one line end, while a CR or LF alone is also one, so "\r\n\r\n\n" after "unu"
// gives two empty lines. Of 300 characters the first 255 are kept and the other 45 dropped, and
// Ctrl-Z ends the document even within such a dropped rest.
struct ReaderCase {
  std::string content;
  std::vector<std::string> lines;
};

// File contents and the lines they are read as.
const ReaderCase kReaderCases[] = {
    {"", {}},
    {"unu\r\ndoi\r\n", {"unu", "doi"}},
    {"unu\rdoi", {"unu", "doi"}},
    {"unu\ndoi\n", {"unu", "doi"}},
    {"unu\r\n\r\n\ndoi", {"unu", "", "", "doi"}},
    {"\r\n", {""}},
    {"unu\r\nd\x1aoi\r\ntrei", {"unu", "d"}},
    {"\x1aunu\r\n", {}},
    {"a\tb\x01\r\n", {"a\tb\x01"}},
    {std::string(300, 'x') + "\r\nurmatorul", {std::string(255, 'x'), "urmatorul"}},
    {std::string(260, 'y') + "\x1a" + "rest", {std::string(255, 'y')}},
};

TEST(DocumentReader, SplitsLinesAndStopsAtCtrlZ) {
  for (const ReaderCase& c : kReaderCases) {
    EXPECT_EQ(LinesOf(c.content), c.lines) << c.content;
  }
}

TEST(DocumentReader, RewindStartsAgainAtTheFirstLine) {
  const std::filesystem::path path = testing::ScratchDir("reader") / "doc.txt";
  std::ofstream(path, std::ios::binary) << "unu\r\ndoi\r\n";
  DocumentReader reader(path);
  reader.ReadLine();
  reader.ReadLine();
  // The line end after "doi" must not count as the start of a third, empty line.
  ASSERT_TRUE(reader.AtEnd());
  reader.Rewind();
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "unu");
}

TEST(DocumentReader, MissingFileIsNotOpen) {
  DocumentReader reader(testing::ScratchDir("reader") / "lipsa.txt");
  EXPECT_FALSE(reader.IsOpen());
}

}  // namespace
}  // namespace fiab
