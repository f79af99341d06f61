#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace fiab {

// Which modifier keys were held with a key press; the values are the page's
// (1 for Ctrl plus 2 for Alt).
enum class HeldModifiers { kNone = 0, kControl = 1, kAlt = 2, kControlAndAlt = 3 };

// A key press as a web page's keyboard event gives it: the event's `key`
// (a character such as "a", "7", "é", or a name such as "ArrowUp", "F5").
struct BrowserKeyPress {
  std::string_view key;
  HeldModifiers modifiers = HeldModifiers::kNone;
};

// The PC key codes of a key press, as the window gives them: Enter, Esc,
// Backspace and Tab as one code, the cursor block and F1-F10 as 0 and the
// scan code, Ctrl with a letter as 1-26, a character by its Latin-1 code.
// The keypad gives digits or cursor keys as Num Lock says. Keys that type
// nothing the program knows (Shift alone, a dead key, a character outside
// Latin-1) give no codes.
std::vector<std::uint8_t> CodesOfBrowserKey(const BrowserKeyPress& press);

}  // namespace fiab
