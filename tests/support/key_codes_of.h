#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace fiab::testing {

// The key codes of a key script a test wrote; a malformed script is a fault
// of the test and throws std::invalid_argument with the parser's message.
std::vector<std::uint8_t> KeyCodesOf(std::string_view key_script);

}  // namespace fiab::testing
