#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace fiab {

// The PC key codes of a key press: Enter, Esc, Backspace, Tab and Ctrl with a
// letter as one code, the cursor block and F1-F10 as 0 and the scan code;
// nothing for keys whose character arrives as text input.
std::vector<std::uint8_t> CodesOfKeyPress(const SDL_KeyboardEvent& key);

// The codes of typed text: each character by its Latin-1 code; characters
// outside Latin-1 give nothing.
std::vector<std::uint8_t> CodesOfTypedText(const char* utf8);

}  // namespace fiab
