#include "platform/key_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"

namespace fiab {
namespace {

using Codes = std::vector<std::uint8_t>;

TEST(SpecialKeys, EveryKeyMapsToItsNameAndCodesAndBack) {
  std::vector<Codes> codes_seen;
  int position = 0;
  for (const SpecialKeyCodes& row : kSpecialKeys) {
    EXPECT_EQ(static_cast<int>(row.key), position++) << row.name;
    EXPECT_EQ(NameOf(row.key), row.name);
    EXPECT_EQ(SpecialKeyNamed(row.name), row.key) << row.name;
    const Codes codes = CodesOf(row.key);
    // An extended key is 0 and a scan code; a plain one a single nonzero code.
    if (row.scan) {
      EXPECT_EQ(codes, (Codes{0, *row.scan})) << row.name;
      EXPECT_NE(*row.scan, 0) << row.name;
    } else {
      EXPECT_EQ(codes, Codes{row.first}) << row.name;
      EXPECT_NE(row.first, 0) << row.name;
    }
    // The key script names it the same way.
    std::string script = "<";
    script.append(row.name).append(">");
    EXPECT_EQ(ParseKeyScript(script).codes, codes) << row.name;
    // No two keys give the same codes, so the codes name the key back.
    EXPECT_EQ(std::count(codes_seen.begin(), codes_seen.end(), codes), 0) << row.name;
    codes_seen.push_back(codes);
  }
  EXPECT_EQ(position, static_cast<int>(SpecialKey::kF10) + 1);
}

TEST(SpecialKeys, NamesAreExactAndLowerCase) {
  // One row per name that is no special key.
  const std::string kNotKeys[] = {"", "Enter", "ENTER", "f11", "f0", "lt", "code 13", "enter "};
  for (const std::string& name : kNotKeys) EXPECT_FALSE(SpecialKeyNamed(name)) << name;
}

}  // namespace
}  // namespace fiab
