/*
 * Checks the parse result before moving the codes out, so a malformed script ends in an exception.
 */
#include "support/key_codes_of.h"

#include <stdexcept>

#include "platform/headless/key_script.h"

namespace fiab::testing {

std::vector<std::uint8_t> KeyCodesOf(std::string_view key_script) {
  KeyScript script = ParseKeyScript(key_script);
  if (!script.ok()) throw std::invalid_argument(script.error);
  return std::move(script.codes);
}

}  // namespace fiab::testing
