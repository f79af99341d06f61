/*
 * Drives the reading of typed values with scripted keys and checks which value is taken, how many
 * tones sound and what stays on the screen. The check passed to ReadCheckedToken decides on each
 * token, and a refused one is wiped and asked for again in the same place. Reading one more line
 * afterwards shows what was left of the input.
 */
#include "dialogue/typed_value.h"

#include <gtest/gtest.h>

#include <string>

#include "text/number_parse.h"
#include "platform/text_console.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;

// Accepts a real strictly between 0 and 1.
CheckVerdict CheckProbability(std::string_view text) {
  const RealInput input = ParseReal(text);
  // Both bounds are excluded: a typed 1 is a well-formed real and is still refused.
  return VerdictOf(input.status == ReadStatus::kOk && input.value > 0.0 && input.value < 1.0);
}

struct TokenCase {
  const char* what;
  const char* keys;
  LineRest rest;
  // The text as typed, not a number: "0,25" keeps its comma.
  const char* accepted;
  std::size_t tones;      // one for every refused value
  const char* shown_row;  // every refused value wiped, the accepted line left
  const char* next_line;  // what a line read after the value gives
};

// In "7 0.5" the 0.5 would pass the check, but it goes with the refused 7, so 0.2 is the value
// taken.
const TokenCase kTokenCases[] = {
    {"taken at once", "0.5<enter>next<enter>", LineRest::kDiscard, "0.5", 0, "R=0.5", "next"},
    {"text, then a value", "abcdef<enter>0.5<enter>next<enter>", LineRest::kDiscard, "0.5", 1,
     "R=0.5", "next"},
    {"values out of range", "7<enter>1<enter>0,25<enter>next<enter>", LineRest::kDiscard, "0,25", 2,
     "R=0,25", "next"},
    {"a refused value drops its line", "7 0.5<enter>0.2<enter>next<enter>", LineRest::kDiscard,
     "0.2", 1, "R=0.2", "next"},
    {"the rest of the line kept", "0.5 rest<enter>", LineRest::kKeep, "0.5", 0, "R=0.5 rest",
     " rest"},
    {"the rest of the line discarded", "0.5 rest<enter>next<enter>", LineRest::kDiscard, "0.5", 0,
     "R=0.5 rest", "next"},
};

TEST(ReadCheckedToken, TakesTheFirstValueTheCheckAccepts) {
  for (const TokenCase& c : kTokenCases) {
    SCOPED_TRACE(c.what);
    ScriptedMachine scripted(c.keys);
    TextConsole& console = scripted.console();
    // The prompt fills columns 1 and 2, which is why the value is read at column 3.
    console.Write("R=");
    const TypedToken typed = ReadCheckedToken(console, 3, c.rest, CheckProbability);
    EXPECT_EQ(typed.text, c.accepted);
    EXPECT_EQ(typed.row, 1);
    EXPECT_EQ(scripted.EventsNamed("sound").size(), c.tones);
    EXPECT_EQ(console.RowText(1), c.shown_row);
    EXPECT_EQ(console.ReadLine(), c.next_line);
  }
}

// 40000 is above 32767, 1.5 is not whole and x is no number, which makes three tones; -32768 is
// the lowest value that fits.
TEST(ReadTypedWhole, RefusesWhatIsNoSixteenBitWholeNumber) {
  ScriptedMachine scripted("40000<enter>1.5<enter>x<enter>-32768<enter>");
  const TypedWhole typed = ReadTypedWhole(scripted.console(), 1, LineRest::kDiscard);
  EXPECT_EQ(typed.value, -32768);
  EXPECT_EQ(scripted.EventsNamed("sound").size(), 3u);
  EXPECT_EQ(scripted.KeysLeft(), 0u);
}

}  // namespace
}  // namespace fiab
