/*
 * Checks how typed keys become numbers and text lines. A scripted key sequence feeds the console,
 * which edits and echoes a line until Enter; ReadToken then takes one blank-separated word from it
 * and ParseWhole or ParseReal judges that word. The unread rest of the line is shared state: later
 * ReadToken and ReadLine calls use it up before asking for more keys. The token tables at the top
 * test the parsers alone, without a console.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/text_console.h"
#include "support/scripted_machine.h"
#include "text/number_parse.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;

// --- Tokens -------------------------------------------------------------------

// One row per token: the text, whether it parses, and its value.
template <typename Value>
struct TokenCase {
  const char* token;
  ReadStatus status;
  // Not compared when the status is kInvalid, so those rows just hold 0.
  Value value;
};

// GoogleTest finds this by its name and argument type and uses it to show the row in messages, in
// place of a dump of the struct's bytes.
template <typename Value>
void PrintTo(const TokenCase<Value>& row, std::ostream* out) {
  *out << '"' << row.token << '"';
}

// The status of a parsed token, and its value when it is a number.
template <typename Input, typename Value>
void ExpectParsed(const Input& input, const TokenCase<Value>& row) {
  EXPECT_EQ(input.status, row.status) << '"' << row.token << '"';
  if (row.status == ReadStatus::kOk) {
    // An exact comparison, for reals too: "0,6" has to give the same double as the literal 0.6.
    EXPECT_EQ(input.value, row.value) << row.token;
  }
}

using WholeCase = TokenCase<std::int16_t>;

class WholeToken : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeToken, ParsesOrRefuses) { ExpectParsed(ParseWhole(GetParam().token), GetParam()); }

// The accepted range is that of 16 bits, with both ends tested from either side: 32767 and -32768
// parse, 32768 and -32769 do not. One leading sign and leading zeros are allowed, but a sign
// alone, a second sign or any trailing character refuses the whole token.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeToken,
    ::testing::Values(
        WholeCase{"10", ReadStatus::kOk, 10}, WholeCase{"+5", ReadStatus::kOk, 5},
        WholeCase{"-1", ReadStatus::kOk, -1}, WholeCase{"-0", ReadStatus::kOk, 0},
        WholeCase{"007", ReadStatus::kOk, 7}, WholeCase{"32767", ReadStatus::kOk, 32767},
        WholeCase{"-32768", ReadStatus::kOk, -32768}, WholeCase{"32768", ReadStatus::kInvalid, 0},
        WholeCase{"-32769", ReadStatus::kInvalid, 0},
        WholeCase{"99999999999999999999", ReadStatus::kInvalid, 0},
        WholeCase{"-99999999999999999999", ReadStatus::kInvalid, 0},
        // 2^64 + 5, which a wrapping 64-bit sum would take as 5.
        WholeCase{"18446744073709551621", ReadStatus::kInvalid, 0},
        WholeCase{"", ReadStatus::kInvalid, 0}, WholeCase{"+", ReadStatus::kInvalid, 0},
        WholeCase{"-", ReadStatus::kInvalid, 0}, WholeCase{"+-1", ReadStatus::kInvalid, 0},
        WholeCase{"1a", ReadStatus::kInvalid, 0}, WholeCase{"1.0", ReadStatus::kInvalid, 0},
        WholeCase{"1e2", ReadStatus::kInvalid, 0}, WholeCase{"0x10", ReadStatus::kInvalid, 0}));

using RealCase = TokenCase<double>;

class RealToken : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealToken, ParsesOrRefuses) { ExpectParsed(ParseReal(GetParam().token), GetParam()); }

// A point or a comma may mark the decimals, once, and digits may be missing on one side of it but
// not on both. The words nan and inf and hexadecimal forms, which strtod would take, are refused.
// So are values beyond the range of a double: 1e999 does not become infinity nor 1e-999 zero,
// while the subnormal 1e-310 is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealToken,
    ::testing::Values(
        RealCase{"0.5", ReadStatus::kOk, 0.5}, RealCase{"0,6", ReadStatus::kOk, 0.6},
        RealCase{"1", ReadStatus::kOk, 1.0}, RealCase{"-1", ReadStatus::kOk, -1.0},
        RealCase{"+2.5e3", ReadStatus::kOk, 2500.0}, RealCase{"1E-2", ReadStatus::kOk, 0.01},
        RealCase{"5e+1", ReadStatus::kOk, 50.0}, RealCase{".5", ReadStatus::kOk, 0.5},
        RealCase{"5.", ReadStatus::kOk, 5.0}, RealCase{"-,25", ReadStatus::kOk, -0.25},
        RealCase{"1e-310", ReadStatus::kOk, 1e-310}, RealCase{"", ReadStatus::kInvalid, 0},
        RealCase{".", ReadStatus::kInvalid, 0}, RealCase{"-", ReadStatus::kInvalid, 0},
        RealCase{"e5", ReadStatus::kInvalid, 0}, RealCase{"1e", ReadStatus::kInvalid, 0},
        RealCase{"1e+", ReadStatus::kInvalid, 0}, RealCase{"1.2.3", ReadStatus::kInvalid, 0},
        RealCase{"1,2,3", ReadStatus::kInvalid, 0}, RealCase{"--1", ReadStatus::kInvalid, 0},
        RealCase{"0.5x", ReadStatus::kInvalid, 0}, RealCase{"nan", ReadStatus::kInvalid, 0},
        RealCase{"inf", ReadStatus::kInvalid, 0}, RealCase{"-infinity", ReadStatus::kInvalid, 0},
        RealCase{"0x1p3", ReadStatus::kInvalid, 0}, RealCase{"1e999", ReadStatus::kInvalid, 0},
        RealCase{"-1e999", ReadStatus::kInvalid, 0}, RealCase{"1e-999", ReadStatus::kInvalid, 0}));

// --- Typing a line ------------------------------------------------------------

TEST(LineTyping, EchoesAtTheCursorAndEnterEndsTheLine) {
  ScriptedMachine scripted("12<enter>");
  TextConsole& console = scripted.console();
  console.Write(" Numarul de defecte =");
  const WholeInput input = ParseWhole(console.ReadToken());
  EXPECT_EQ(input.status, ReadStatus::kOk);
  EXPECT_EQ(input.value, 12);
  // The echo starts right after the prompt, and Enter then moves the cursor to column 1 of row 2.
  EXPECT_EQ(console.RowText(1), " Numarul de defecte =12");
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 2);
}

TEST(LineTyping, BackspaceRemovesTheLastCharacter) {
  ScriptedMachine scripted("19<bs>5<enter>");
  TextConsole& console = scripted.console();
  // The column comes first, then the row, hence 23 blanks before the echo. Backspace takes the 9
  // away and 5 replaces it.
  console.MoveCursor(24, 5);
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, 15);
  EXPECT_EQ(console.RowText(5), std::string(23, ' ') + "15");
}

TEST(LineTyping, BackspaceCrossesARowBoundary) {
  ScriptedMachine scripted("abc<bs><bs>d<enter>");
  TextConsole& console = scripted.console();
  // "a" lands in column 79, "b" in column 80 and "c" wraps to row 4. The first backspace clears
  // "c"; the second has to go back up to column 80 of row 3, where "d" then replaces "b".
  console.MoveCursor(79, 3);
  EXPECT_EQ(console.ReadLine(), "ad");
  EXPECT_EQ(console.CharAt(79, 3), 'a');
  EXPECT_EQ(console.CharAt(80, 3), 'd');
  EXPECT_EQ(console.RowText(4), "");
  EXPECT_EQ(console.CursorRow(), 5);  // "d" at column 80 moved on, then Enter
}

// One row per editing behaviour: its name, the text written before the read,
// the keys, the number read and row 1 afterwards.
struct EditingCase {
  const char* behaviour;
  const char* prompt;
  const char* keys;
  std::int16_t value;
  const char* row_1;
};

void PrintTo(const EditingCase& row, std::ostream* out) { *out << row.behaviour; }

class EditingKeys : public ::testing::TestWithParam<EditingCase> {};

TEST_P(EditingKeys, ChangeWhatIsRead) {
  const EditingCase& row = GetParam();
  ScriptedMachine scripted(row.keys);
  TextConsole& console = scripted.console();
  console.Write(row.prompt);
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, row.value);
  EXPECT_EQ(console.RowText(1), row.row_1);
}

// Editing reaches only what was typed: neither extra backspaces nor Esc may eat into the prompt
// "N=". An extended key must be dropped with its second code, as 75 and 83 for left and delete are
// also the letters K and S and would turn 12 into an invalid token.
INSTANTIATE_TEST_SUITE_P(
    LineTyping, EditingKeys,
    ::testing::Values(EditingCase{"BackspaceOnAnEmptyLineDoesNothing", "N=", "<bs><bs>7<enter>", 7,
                                  "N=7"},
                      EditingCase{"EscErasesTheWholeLine", "N=", "123<esc>45<enter>", 45, "N=45"},
                      EditingCase{"ExtendedAndControlKeysAreIgnored", "",
                                  "1<tab><left><del><code 7><code 127>2<enter>", 12, "12"}));

TEST(LineTyping, KeepsCharactersOfTheUpperHalf) {
  // Codes 200 and 255 are 0xC8 and 0xFF. They are negative where char is signed, so a test for
  // control characters must not compare them as plain char.
  ScriptedMachine scripted("a<code 200><code 255><enter>");
  TextConsole& console = scripted.console();
  EXPECT_EQ(console.ReadLine(), "a\xC8\xFF");
  EXPECT_EQ(console.CharAt(2, 1), '\xC8');
}

TEST(LineTyping, TakesAtMost255Characters) {
  // The last 45 characters are neither stored nor echoed, yet Enter still ends the full line.
  ScriptedMachine scripted(std::string(300, 'a') + "<enter>");
  TextConsole& console = scripted.console();
  EXPECT_EQ(console.ReadLine(), std::string(255, 'a'));
  EXPECT_EQ(console.RowText(4), std::string(15, 'a'));  // 80 + 80 + 80 + 15
  EXPECT_EQ(console.CursorRow(), 5);
}

// --- Reading numbers from the typed line ---------------------------------------

TEST(NumberReading, WhatFollowsANumberStaysForTheNextRead) {
  ScriptedMachine scripted("  3   4 <enter>");
  TextConsole& console = scripted.console();
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, 3);
  // The first read takes the keys of the whole line up to Enter, and leaves "   4 " pending.
  EXPECT_EQ(scripted.KeysLeft(), 0u);
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, 4);  // no key needed: the script is empty
}

TEST(NumberReading, EmptyAndBlankLinesAreSkipped) {
  // Enter alone uses row 1 and the blanks row 2, so the number is echoed in row 3. ReadToken goes
  // on asking until a line holds a word.
  ScriptedMachine scripted("<enter>   <enter>8<enter>");
  TextConsole& console = scripted.console();
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, 8);
  EXPECT_EQ(console.RowText(3), "8");
  EXPECT_EQ(console.CursorRow(), 4);
}

TEST(NumberReading, TheRestOfALineCanBeDiscarded) {
  ScriptedMachine scripted("3 4<enter>5<enter>");
  TextConsole& console = scripted.console();
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, 3);
  // Drops the pending " 4"; without this call the next read would give 4 instead of 5.
  console.DiscardRestOfLine();
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, 5);
}

TEST(NumberReading, AnInvalidTokenIsConsumedAndTheRestStays) {
  ScriptedMachine scripted("x1 7<enter>");
  TextConsole& console = scripted.console();
  // The whole word "x1" is used up, not just its first bad character. If it stayed pending, a
  // caller that retries would get it again.
  EXPECT_EQ(ParseWhole(console.ReadToken()).status, ReadStatus::kInvalid);
  const WholeInput next = ParseWhole(console.ReadToken());
  EXPECT_EQ(next.status, ReadStatus::kOk);
  EXPECT_EQ(next.value, 7);
}

TEST(NumberReading, WholeNumbersOutsideSixteenBitsAreInvalid) {
  ScriptedMachine scripted("32768<enter>-32769<enter>99999999999999999999<enter>-32768<enter>");
  TextConsole& console = scripted.console();
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(ParseWhole(console.ReadToken()).status, ReadStatus::kInvalid) << "read " << read;
    // Nothing is left of the line here, and discarding an empty rest must not swallow the next
    // line: the fourth read still finds -32768.
    console.DiscardRestOfLine();
  }
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, -32768);
}

TEST(NumberReading, RealsTakeAPointOrAComma) {
  // The comma does not separate tokens, so "0,6" arrives in one piece and the blank ends it.
  ScriptedMachine scripted("0,6 1.5e2<enter>");
  TextConsole& console = scripted.console();
  const RealInput first = ParseReal(console.ReadToken());
  EXPECT_EQ(first.status, ReadStatus::kOk);
  EXPECT_DOUBLE_EQ(first.value, 0.6);
  EXPECT_DOUBLE_EQ(ParseReal(console.ReadToken()).value, 150.0);
  EXPECT_EQ(console.RowText(1), "0,6 1.5e2");
}

// --- Reading a text line ------------------------------------------------------

TEST(TextLineReading, ReturnsTheRestOfAPendingLine) {
  ScriptedMachine scripted("5 LOT1<enter>");
  TextConsole& console = scripted.console();
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, 5);
  // The blank after the number is part of the rest and is not trimmed.
  EXPECT_EQ(console.ReadLine(), " LOT1");
  EXPECT_THROW(ParseWhole(console.ReadToken()), ScriptEnded);  // the line was used up
}

TEST(TextLineReading, TypesANewLineWhenNothingIsPending) {
  ScriptedMachine scripted("5<enter>LOT 2<enter><enter>");
  TextConsole& console = scripted.console();
  EXPECT_EQ(ParseWhole(console.ReadToken()).value, 5);
  // After "5" nothing is left on its line, so ReadLine asks for a new one and does not return an
  // empty rest.
  EXPECT_EQ(console.ReadLine(), "LOT 2");
  EXPECT_EQ(console.ReadLine(), "");  // Enter alone is an answer too
  // The three lines typed fill rows 1 to 3, the last of them empty.
  EXPECT_EQ(console.CursorRow(), 4);
}

}  // namespace
}  // namespace fiab
