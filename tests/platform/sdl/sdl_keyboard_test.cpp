// The window's keyboard as PC key codes: plain translations of SDL key
// events, so no window is opened.

#include "platform/sdl/sdl_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/key_names.h"

namespace fiab {
namespace {

using Codes = std::vector<std::uint8_t>;

SDL_KeyboardEvent Press(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.keysym.sym = key;
  event.keysym.mod = modifiers;
  return event;
}

// Every key SDL can report for a key that is no character, and the
// characters that are keys of their own (Enter, Esc, Backspace, Tab).
std::vector<SDL_Keycode> EveryKey() {
  std::vector<SDL_Keycode> keys = {SDLK_RETURN, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_TAB};
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    keys.push_back(SDL_SCANCODE_TO_KEYCODE(scancode));
  }
  return keys;
}

TEST(SdlKeyboard, EverySpecialKeyHasAKeyAndEveryKeyGivesASpecialKeysCodes) {
  std::vector<Codes> special_codes;
  for (const SpecialKeyCodes& row : kSpecialKeys) special_codes.push_back(CodesOf(row.key));
  std::vector<Codes> reached;
  for (const Uint16 modifiers : {Uint16{KMOD_NONE}, Uint16{KMOD_NUM}}) {
    for (const SDL_Keycode key : EveryKey()) {
      const Codes codes = CodesOfKeyPress(Press(key, modifiers));
      if (codes.empty()) continue;
      EXPECT_NE(std::count(special_codes.begin(), special_codes.end(), codes), 0)
          << SDL_GetKeyName(key);
      reached.push_back(codes);
    }
  }
  for (const SpecialKeyCodes& row : kSpecialKeys) {
    EXPECT_NE(std::count(reached.begin(), reached.end(), CodesOf(row.key)), 0) << row.name;
  }
}

struct PressCase {
  SDL_Keycode key;
  Uint16 modifiers;
  WindowCommand command;
  Codes codes;
};

// One row per key press: the key, the modifiers held, what it asks of the
// window and the codes the program reads.
const PressCase kPressCases[] = {
    // The keypad with NumLock off is the cursor block; Enter is Enter either way.
    {SDLK_KP_8, KMOD_NONE, WindowCommand::kNone, {0, 72}},
    {SDLK_KP_2, KMOD_NONE, WindowCommand::kNone, {0, 80}},
    {SDLK_KP_4, KMOD_NONE, WindowCommand::kNone, {0, 75}},
    {SDLK_KP_6, KMOD_NONE, WindowCommand::kNone, {0, 77}},
    {SDLK_KP_7, KMOD_NONE, WindowCommand::kNone, {0, 71}},
    {SDLK_KP_1, KMOD_NONE, WindowCommand::kNone, {0, 79}},
    {SDLK_KP_9, KMOD_NONE, WindowCommand::kNone, {0, 73}},
    {SDLK_KP_3, KMOD_NONE, WindowCommand::kNone, {0, 81}},
    {SDLK_KP_0, KMOD_NONE, WindowCommand::kNone, {0, 82}},
    {SDLK_KP_PERIOD, KMOD_NONE, WindowCommand::kNone, {0, 83}},
    {SDLK_KP_5, KMOD_NONE, WindowCommand::kNone, {}},
    {SDLK_KP_ENTER, KMOD_NONE, WindowCommand::kNone, {13}},
    {SDLK_KP_ENTER, KMOD_NUM, WindowCommand::kNone, {13}},
    // With NumLock on the digits arrive as typed text, not as key presses.
    {SDLK_KP_8, KMOD_NUM, WindowCommand::kNone, {}},
    {SDLK_KP_PERIOD, KMOD_NUM, WindowCommand::kNone, {}},
    // The cursor block does not depend on NumLock.
    {SDLK_DOWN, KMOD_NUM, WindowCommand::kNone, {0, 80}},
    // Full screen: F11 and Alt+Enter, which the program never sees.
    {SDLK_F11, KMOD_NONE, WindowCommand::kToggleFullScreen, {}},
    {SDLK_RETURN, KMOD_LALT, WindowCommand::kToggleFullScreen, {}},
    {SDLK_RETURN, KMOD_RALT, WindowCommand::kToggleFullScreen, {}},
    {SDLK_KP_ENTER, KMOD_LALT, WindowCommand::kToggleFullScreen, {}},
    {SDLK_RETURN, KMOD_NONE, WindowCommand::kNone, {13}},
    {SDLK_RETURN, KMOD_LCTRL, WindowCommand::kNone, {13}},
    {SDLK_F10, KMOD_NONE, WindowCommand::kNone, {0, 68}},
    {SDLK_F12, KMOD_NONE, WindowCommand::kNone, {}},
    // Ctrl with a letter; Ctrl+Alt is AltGr on many layouts and types text instead.
    {SDLK_z, KMOD_LCTRL, WindowCommand::kNone, {26}},
    {SDLK_a, KMOD_RCTRL, WindowCommand::kNone, {1}},
    {SDLK_z, KMOD_LCTRL | KMOD_RALT, WindowCommand::kNone, {}},
    {SDLK_z, KMOD_NONE, WindowCommand::kNone, {}},
};

TEST(SdlKeyboard, KeyPressesGiveTheirCommandsAndCodes) {
  for (const PressCase& row : kPressCases) {
    const SDL_KeyboardEvent press = Press(row.key, row.modifiers);
    const std::string name =
        std::string(SDL_GetKeyName(row.key)) + " with modifiers " + std::to_string(row.modifiers);
    EXPECT_EQ(WindowCommandOf(press), row.command) << name;
    EXPECT_EQ(CodesOfKeyPress(press), row.codes) << name;
  }
}

TEST(SdlKeyboard, TypedTextGivesLatinOneCodes) {
  EXPECT_EQ(CodesOfTypedText("a8,"), (Codes{'a', '8', ','}));
  EXPECT_EQ(CodesOfTypedText("\xC3\xA9"), Codes{0xE9});  // é
  EXPECT_EQ(CodesOfTypedText("\xE2\x82\xAC"
                             "b"),
            Codes{'b'});  // the euro sign has none
}

}  // namespace
}  // namespace fiab
