#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/key_script.h"

namespace fiab {
namespace {

using Codes = std::vector<std::uint8_t>;

struct ScriptCase {
  std::string script;
  Codes codes;
};

// One row per script: the text and the key codes it gives.
const ScriptCase kScriptCases[] = {
    {"", {}},
    {"aZ 9", {'a', 'Z', ' ', '9'}},
    {"<enter><esc><bs><tab>", {13, 27, 8, 9}},
    {"<up><down><left><right>", {0, 72, 0, 80, 0, 75, 0, 77}},
    {"<home><end><pgup><pgdn><ins><del>", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
    {"<f1><f2><f3><f4><f5>", {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    {"<f6><f7><f8><f9><f10>", {0, 64, 0, 65, 0, 66, 0, 67, 0, 68}},
    {"<lt>>", {'<', '>'}},
    {"<code 0><code 26><code 255><code 007>", {0, 26, 255, 7}},
    {"1\n2\r\n3", {'1', '2', '3'}},
    {"a\rb", {'a', 13, 'b'}},  // a lone CR is not a line end: it is the key of that character
    {"\xC3\xA9\xC2\xA0", {0xE9, 0xA0}},  // UTF-8 "é" and no-break space by their Latin-1 codes
};

TEST(KeyScriptTest, EveryCharacterAndNameGivesItsCodes) {
  for (const ScriptCase& row : kScriptCases) {
    const KeyScript script = ParseKeyScript(row.script);
    EXPECT_TRUE(script.ok()) << row.script << ": " << script.error;
    EXPECT_EQ(script.codes, row.codes) << row.script;
  }
}

TEST(KeyScriptTest, MalformedScriptsAreErrorsWithNoKeys) {
  // One row per malformed script.
  const std::string kMalformed[] = {
      "<",
      "ab<enter",
      "<>",
      "<Enter>",
      "<ENTER>",
      "<f11>",
      "<f0>",
      "<code>",
      "<code >",
      "<code 256>",
      "<code -1>",
      "<code +1>",
      "<code 1x>",
      "<code  1>",
      "< enter>",
      "a<b",
      "<lt",
      "<enter >",
      "\xE2\x82\xAC",  // the euro sign has no Latin-1 code
      "\xC3",          // a sequence cut short
      "\xFF",          // not UTF-8 at all
      "\xC1\x81",      // an overlong 'A'
  };
  for (const std::string& text : kMalformed) {
    const KeyScript script = ParseKeyScript(text);
    EXPECT_FALSE(script.ok()) << text;
    EXPECT_TRUE(script.codes.empty()) << text;
  }
}

TEST(KeyScriptTest, ErrorSaysWhereAndWhat) {
  const KeyScript script = ParseKeyScript("ab<foo>");
  EXPECT_EQ(script.error, "key script, byte 3: unknown key <foo>");
}

TEST(KeyScriptTest, EveryCodeRoundTripsThroughCodeName) {
  for (int code = 0; code <= 255; ++code) {
    const KeyScript script = ParseKeyScript("<code " + std::to_string(code) + ">");
    ASSERT_EQ(script.codes, Codes{static_cast<std::uint8_t>(code)}) << code;
  }
}

}  // namespace
}  // namespace fiab
