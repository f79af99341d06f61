#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fiab {

// A key script turned into the key codes a PC keyboard would deliver. When
// the script is malformed, `error` says where and why and `codes` is empty.
struct KeyScript {
  std::vector<std::uint8_t> codes;
  std::string error;

  bool ok() const { return error.empty(); }
};

// Every character of the UTF-8 text is one key of that character (a
// non-ASCII one by its Latin-1 code; others are an error); line ends are
// ignored; <name> is a special key (<enter>, <down>, <f1>, <lt>, <code N>, ...).
KeyScript ParseKeyScript(std::string_view text);

}  // namespace fiab
