#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace fiab {

// What a key press asks of the window itself rather than of the program.
enum class WindowCommand { kNone, kToggleFullScreen };

// F11 and Alt+Enter toggle full screen; neither reaches the program.
WindowCommand WindowCommandOf(const SDL_KeyboardEvent& key);

// The PC key codes of a key press: Enter, Esc, Backspace, Tab and Ctrl with a
// letter as one code, the cursor block and F1-F10 as 0 and the scan code (the
// keypad's too while NumLock is off); nothing for keys whose character
// arrives as text input.
std::vector<std::uint8_t> CodesOfKeyPress(const SDL_KeyboardEvent& key);

// The codes of typed text: each character by its Latin-1 code; characters
// outside Latin-1 give nothing.
std::vector<std::uint8_t> CodesOfTypedText(const char* utf8);

}  // namespace fiab
