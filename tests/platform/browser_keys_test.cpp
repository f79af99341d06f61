#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace fiab {
namespace {

using Codes = std::vector<std::uint8_t>;

struct KeyCase {
  const char* key;  // KeyboardEvent.key, UTF-8
  HeldModifiers modifiers;
  Codes codes;
};

// One row per key press: what the page's event says, the PC codes the
// program must read (the same as the window gives for that key).
const KeyCase kKeyCases[] = {
    {"Enter", HeldModifiers::kNone, {13}},
    {"Escape", HeldModifiers::kNone, {27}},
    {"Backspace", HeldModifiers::kNone, {8}},
    {"Tab", HeldModifiers::kNone, {9}},
    {"ArrowUp", HeldModifiers::kNone, {0, 72}},
    {"ArrowDown", HeldModifiers::kNone, {0, 80}},
    {"ArrowLeft", HeldModifiers::kNone, {0, 75}},
    {"ArrowRight", HeldModifiers::kNone, {0, 77}},
    {"Home", HeldModifiers::kNone, {0, 71}},
    {"End", HeldModifiers::kNone, {0, 79}},
    {"PageUp", HeldModifiers::kNone, {0, 73}},
    {"PageDown", HeldModifiers::kNone, {0, 81}},
    {"Insert", HeldModifiers::kNone, {0, 82}},
    {"Delete", HeldModifiers::kNone, {0, 83}},
    {"F1", HeldModifiers::kNone, {0, 59}},
    {"F5", HeldModifiers::kNone, {0, 63}},
    {"F10", HeldModifiers::kNone, {0, 68}},
    // An arrow with Ctrl is still the arrow.
    {"ArrowDown", HeldModifiers::kControl, {0, 80}},
    // Characters by their Latin-1 code; the keypad's digits and point too.
    {"a", HeldModifiers::kNone, {97}},
    {"P", HeldModifiers::kNone, {80}},
    {"7", HeldModifiers::kNone, {55}},
    {",", HeldModifiers::kNone, {44}},
    {" ", HeldModifiers::kNone, {32}},
    {"\xC3\xA9", HeldModifiers::kNone, {233}},  // é
    {"\xC3\xBF", HeldModifiers::kNone, {255}},  // ÿ, the last Latin-1 character
    {"x", HeldModifiers::kAlt, {120}},
    // Ctrl with a letter is 1-26 in either case; AltGr (Ctrl+Alt) types.
    {"a", HeldModifiers::kControl, {1}},
    {"z", HeldModifiers::kControl, {26}},
    {"Z", HeldModifiers::kControl, {26}},
    {"@", HeldModifiers::kControlAndAlt, {64}},
    // Nothing for keys that type nothing the program knows.
    {"1", HeldModifiers::kControl, {}},
    {"\xE2\x82\xAC", HeldModifiers::kNone, {}},  // €, outside Latin-1
    {"\xC3", HeldModifiers::kNone, {}},          // a cut UTF-8 sequence
    {"\xA9", HeldModifiers::kNone, {}},          // a lone continuation byte
    {"Shift", HeldModifiers::kNone, {}},
    {"Dead", HeldModifiers::kNone, {}},
    {"Unidentified", HeldModifiers::kNone, {}},
    {"F11", HeldModifiers::kNone, {}},
    {"Clear", HeldModifiers::kNone, {}},  // keypad 5 without Num Lock
    {"", HeldModifiers::kNone, {}},
    {"enter", HeldModifiers::kNone, {}},  // names are case-sensitive
};

TEST(BrowserKeys, EachKeyPressGivesTheWindowsCodes) {
  for (const KeyCase& row : kKeyCases) {
    EXPECT_EQ(CodesOfBrowserKey({row.key, row.modifiers}), row.codes)
        << "key '" << row.key << "' modifiers " << static_cast<int>(row.modifiers);
  }
}

// Every printable Latin-1 character typed is read as its own code, however
// the page encodes it.
TEST(BrowserKeys, EveryPrintableLatin1CharacterIsItsCode) {
  for (int code = 32; code <= 255; ++code) {
    if (code >= 127 && code < 160) continue;  // DEL and the C1 controls are no key's text
    std::string utf8;
    if (code < 0x80) {
      utf8.push_back(static_cast<char>(code));
    } else {
      utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    EXPECT_EQ(CodesOfBrowserKey({utf8, HeldModifiers::kNone}),
              Codes{static_cast<std::uint8_t>(code)})
        << code;
  }
}

// Bytes that are not one character in well-formed UTF-8 type nothing: above
// all, an overlong form of NUL must not pass for the 0 that starts an
// extended key.
TEST(BrowserKeys, MalformedUtf8TypesNothing) {
  using namespace std::string_view_literals;
  const std::string_view kMalformed[] = {
      "\xC0\x80"sv,               // NUL in two bytes
      "\xE0\x80\x80"sv,           // NUL in three
      "\xF0\x80\x80\x80"sv,       // NUL in four
      "\xC1\x81"sv,               // "A" in two bytes
      "\xE0\x83\xA9"sv,           // "\xC3\xA9" (e acute) in three bytes
      "\xF0\x80\x83\xA9"sv,       // and in four
      "\xED\xA0\x80"sv,           // a UTF-16 surrogate
      "\xF4\x90\x80\x80"sv,       // past U+10FFFF
      "\xF8\x88\x80\x80\x80"sv,   // a five-byte form
      "\xC3\xA9\xA9"sv,           // a character and a stray continuation byte
      std::string_view("\0", 1),  // NUL itself is no key's text
  };
  for (const std::string_view key : kMalformed) {
    for (const HeldModifiers modifiers : {HeldModifiers::kNone, HeldModifiers::kControl,
                                          HeldModifiers::kAlt, HeldModifiers::kControlAndAlt}) {
      EXPECT_EQ(CodesOfBrowserKey({key, modifiers}), Codes{})
          << "bytes of length " << key.size() << " modifiers " << static_cast<int>(modifiers);
    }
  }
}

// A lone 0 would make the program wait for a scan code no key sends: no key
// text of one or two bytes, with any modifiers, gives it.
TEST(BrowserKeys, NoKeyGivesALoneZero) {
  std::string key;
  for (int length = 1; length <= 2; ++length) {
    for (int bytes = 0; bytes < (1 << (8 * length)); ++bytes) {
      key.clear();
      for (int i = length - 1; i >= 0; --i)
        key.push_back(static_cast<char>((bytes >> (8 * i)) & 0xFF));
      for (const HeldModifiers modifiers : {HeldModifiers::kNone, HeldModifiers::kControl,
                                            HeldModifiers::kAlt, HeldModifiers::kControlAndAlt}) {
        ASSERT_NE(CodesOfBrowserKey({key, modifiers}), Codes{0}) << "bytes " << bytes;
      }
    }
  }
}

}  // namespace
}  // namespace fiab
