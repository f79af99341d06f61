/*
 * Turns raw key presses into one of two answer letters.
 */
#include "dialogue/answer_key.h"

#include <cctype>

#include "platform/key_codes.h"
#include "platform/text_console.h"

namespace fiab {

char ReadAnswerKey(TextConsole& console, char first, char second) {
  for (;;) {
    const std::uint8_t key = console.ReadKey();
    if (key == kExtendedKey) {
      console.ReadKey();
      continue;
    }
    // The key is lowered before the comparison, so both letters must be passed in lower case.
    const auto letter = static_cast<char>(std::tolower(key));
    if (letter == first || letter == second) return letter;
  }
}

}  // namespace fiab
