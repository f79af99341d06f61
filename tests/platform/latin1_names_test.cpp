#include "platform/web/latin1_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fiab {
namespace {

// Every Latin-1 code goes to UTF-8 and back to itself, whatever it is next to.
TEST(Latin1Names, EveryCodeGoesThereAndBack) {
  for (int code = 1; code <= 255; ++code) {
    std::string name = "A";
    name.push_back(static_cast<char>(code));
    name.push_back('Z');
    EXPECT_EQ(Latin1OfUtf8(Utf8OfLatin1(name)), std::optional<std::string>(name)) << code;
  }
}

struct NameCase {
  const char* utf8;
  std::optional<std::string> latin1;
};

// One row per browser name: the name the program types for it, or none.
const NameCase kNameCases[] = {
    {"LOTP", "LOTP"},
    {"LOT\xC3\xA9", "LOT\xE9"},         // e acute
    {"\xC2\xA0", "\xA0"},               // the first Latin-1 character past ASCII
    {"LOT\xE2\x82\xAC", std::nullopt},  // the euro sign is past Latin-1
    {"LOT\xC3", std::nullopt},          // cut short
    {"LOT\xC3"
     "A",
     std::nullopt},                 // no continuation byte
    {"LOT\xC1\xA9", std::nullopt},  // an overlong "i"
    {"LOT\xA9", std::nullopt},      // a lone continuation byte
};

TEST(Latin1Names, BrowserNamesTheProgramCanType) {
  for (const NameCase& row : kNameCases) {
    EXPECT_EQ(Latin1OfUtf8(row.utf8), row.latin1) << row.utf8;
  }
}

}  // namespace
}  // namespace fiab
