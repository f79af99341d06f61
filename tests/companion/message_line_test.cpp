#include "companion/message_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fiab::companion {
namespace {

struct Shown {
  std::string text;
  std::string printable;
};

// Printable characters as they are, anything that could break, hide or
// turn the line as an escape (one per byte for bytes of no character).
TEST(PrintableText, EscapesWhatATerminalWouldNotShowAsOneLine) {
  const std::vector<Shown> cases{
      {"d.csv, linia 2: \"ten\"", "d.csv, linia 2: \"ten\""},
      {"a\nb\r\tc", "a\\nb\\r\\tc"},
      {std::string("1\0002", 3), "1\\02"},
      {"C:\\date", "C:\\date"},
      {"\x01\x1F\x7F", "\\x01\\x1F\\x7F"},
      {"\xC8\x99tiin\xC8\x9B\xC4\x83 \xE2\x82\xAC \xF0\x9F\x93\x88",
       "\xC8\x99tiin\xC8\x9B\xC4\x83 \xE2\x82\xAC \xF0\x9F\x93\x88"},
      {std::string("\xFF\xFEt\x00i", 5), "\\xFF\\xFEt\\0i"},
      {"\xC0\x80", "\\xC0\\x80"},                    // overlong NUL
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\xE2\x82", "\\xE2\\x82"},                    // cut short
      {"\xC2\x85", "\\xC2\\x85"},                    // next line, a C1 control
      {"a\xE2\x80\xA8"
       "b",
       "a\\xE2\\x80\\xA8b"},  // line separator
      {"a\xE2\x80\xAE"
       "b",
       "a\\xE2\\x80\\xAEb"},                        // right-to-left override
      {"\xEF\xBB\xBFtime", "\\xEF\\xBB\\xBFtime"},  // byte-order mark
  };
  for (const Shown& c : cases) EXPECT_EQ(PrintableText(c.text), c.printable) << c.printable;
}

TEST(WriteMessageLine, NamesTheProgramOnceAndEndsTheOneLine) {
  const std::vector<Shown> cases{
      {"d.csv: fisierul este gol", "fiabilitate-cli: d.csv: fisierul este gol\n"},
      {"d.csv: fisierul este gol\n", "fiabilitate-cli: d.csv: fisierul este gol\n"},
      {"fiabilitate-cli: --R: \"0.9\n1\" nu\n", "fiabilitate-cli: --R: \"0.9\\n1\" nu\n"},
      {"a\n\n", "fiabilitate-cli: a\\n\n"},
  };
  for (const Shown& c : cases) {
    std::ostringstream err;
    WriteMessageLine(err, c.text);
    EXPECT_EQ(err.str(), c.printable);
  }
}

}  // namespace
}  // namespace fiab::companion
