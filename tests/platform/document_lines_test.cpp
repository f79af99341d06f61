/*
 * Pins how the bytes of a document become lines: what ends a line, what ends the text, how long a
 * line may be, and what rewinding does. The first three tests go through a real file in a scratch
 * folder, so opening and splitting are tested together; the last builds the reader straight from a
 * string.
 */
#include "platform/document_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/scratch_folder.h"

namespace fiab {
namespace {

// The document `content` as a folder opens it.
std::optional<DocumentLines> Opened(ScratchFolder& scratch, const std::string& content) {
  // The stream is a temporary, so the file is written out and closed before the next line opens
  // it. Binary mode keeps "\r\n" and 0x1a as given.
  std::ofstream(scratch.path() / "doc.txt", std::ios::binary) << content;
  return scratch.folder().OpenDocument("doc.txt");
}

std::vector<std::string> LinesOf(const std::string& content) {
  ScratchFolder scratch;
  std::optional<DocumentLines> reader = Opened(scratch, content);
  // ASSERT cannot be used in a function that returns a value, so the loop below tests `reader`
  // again.
  EXPECT_TRUE(reader.has_value());
  std::vector<std::string> lines;
  while (reader && !reader->AtEnd()) lines.push_back(reader->ReadLine());
  return lines;
}

// In the table, 300 x's come back as 255: the other 45 are dropped, not read as a line of their
// own.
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

TEST(DocumentLines, SplitsLinesAndStopsAtCtrlZ) {
  for (const ReaderCase& c : kReaderCases) {
    EXPECT_EQ(LinesOf(c.content), c.lines) << c.content;
  }
}

TEST(DocumentLines, RewindStartsAgainAtTheFirstLine) {
  ScratchFolder scratch;
  std::optional<DocumentLines> reader = Opened(scratch, "unu\r\ndoi\r\n");
  ASSERT_TRUE(reader.has_value());
  reader->ReadLine();
  reader->ReadLine();
  // The closing "\r\n" ends the second line and does not start an empty third one.
  ASSERT_TRUE(reader->AtEnd());
  reader->Rewind();
  EXPECT_FALSE(reader->AtEnd());
  EXPECT_EQ(reader->ReadLine(), "unu");
}

TEST(DocumentLines, MissingFileIsNotOpen) {
  ScratchFolder scratch;
  EXPECT_FALSE(scratch.folder().OpenDocument("lipsa.txt").has_value());
}

// A line with no end never makes one read longer than its bound: the next
// read goes on where it stopped.
TEST(DocumentLines, OneReadConsumesAtMostItsBound) {
  const std::size_t bound = DocumentLines::kMaxLineRead_bytes;
  // The first read uses up exactly the a's and stops before "bc", which therefore comes back as
  // its own line.
  DocumentLines lines(std::string(bound, 'a') + "bc\r\nurmatorul");
  EXPECT_EQ(lines.ReadLine(), std::string(DocumentLines::kMaxLineLength, 'a'));
  EXPECT_EQ(lines.ReadLine(), "bc");
  EXPECT_EQ(lines.ReadLine(), "urmatorul");
  EXPECT_TRUE(lines.AtEnd());
}

}  // namespace
}  // namespace fiab
