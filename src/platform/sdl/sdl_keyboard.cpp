#include "platform/sdl/sdl_keyboard.h"

#include <array>

#include "platform/key_names.h"

namespace fiab {
namespace {

// When a key stands for its special key: always, or (the keypad's cursor
// keys) only while NumLock is off; with NumLock on their digits arrive as text.
enum class WhenActive { kAlways, kNumLockOff };

struct KeyMapping {
  SDL_Keycode sdl_key;
  SpecialKey key;
  WhenActive when;
};

// One row per SDL key that gives a special key: the SDL key, the special key,
// and when it does.
constexpr std::array<KeyMapping, 35> kKeyMappings{{
    {SDLK_RETURN, SpecialKey::kEnter, WhenActive::kAlways},
    {SDLK_KP_ENTER, SpecialKey::kEnter, WhenActive::kAlways},
    {SDLK_ESCAPE, SpecialKey::kEsc, WhenActive::kAlways},
    {SDLK_BACKSPACE, SpecialKey::kBackspace, WhenActive::kAlways},
    {SDLK_TAB, SpecialKey::kTab, WhenActive::kAlways},
    {SDLK_UP, SpecialKey::kUp, WhenActive::kAlways},
    {SDLK_DOWN, SpecialKey::kDown, WhenActive::kAlways},
    {SDLK_LEFT, SpecialKey::kLeft, WhenActive::kAlways},
    {SDLK_RIGHT, SpecialKey::kRight, WhenActive::kAlways},
    {SDLK_HOME, SpecialKey::kHome, WhenActive::kAlways},
    {SDLK_END, SpecialKey::kEnd, WhenActive::kAlways},
    {SDLK_PAGEUP, SpecialKey::kPageUp, WhenActive::kAlways},
    {SDLK_PAGEDOWN, SpecialKey::kPageDown, WhenActive::kAlways},
    {SDLK_INSERT, SpecialKey::kInsert, WhenActive::kAlways},
    {SDLK_DELETE, SpecialKey::kDelete, WhenActive::kAlways},
    {SDLK_F1, SpecialKey::kF1, WhenActive::kAlways},
    {SDLK_F2, SpecialKey::kF2, WhenActive::kAlways},
    {SDLK_F3, SpecialKey::kF3, WhenActive::kAlways},
    {SDLK_F4, SpecialKey::kF4, WhenActive::kAlways},
    {SDLK_F5, SpecialKey::kF5, WhenActive::kAlways},
    {SDLK_F6, SpecialKey::kF6, WhenActive::kAlways},
    {SDLK_F7, SpecialKey::kF7, WhenActive::kAlways},
    {SDLK_F8, SpecialKey::kF8, WhenActive::kAlways},
    {SDLK_F9, SpecialKey::kF9, WhenActive::kAlways},
    {SDLK_F10, SpecialKey::kF10, WhenActive::kAlways},
    {SDLK_KP_8, SpecialKey::kUp, WhenActive::kNumLockOff},
    {SDLK_KP_2, SpecialKey::kDown, WhenActive::kNumLockOff},
    {SDLK_KP_4, SpecialKey::kLeft, WhenActive::kNumLockOff},
    {SDLK_KP_6, SpecialKey::kRight, WhenActive::kNumLockOff},
    {SDLK_KP_7, SpecialKey::kHome, WhenActive::kNumLockOff},
    {SDLK_KP_1, SpecialKey::kEnd, WhenActive::kNumLockOff},
    {SDLK_KP_9, SpecialKey::kPageUp, WhenActive::kNumLockOff},
    {SDLK_KP_3, SpecialKey::kPageDown, WhenActive::kNumLockOff},
    {SDLK_KP_0, SpecialKey::kInsert, WhenActive::kNumLockOff},
    {SDLK_KP_PERIOD, SpecialKey::kDelete, WhenActive::kNumLockOff},
}};

bool IsActive(WhenActive when, Uint16 modifiers) {
  return when == WhenActive::kAlways || (modifiers & KMOD_NUM) == 0;
}

bool AltHeld(Uint16 modifiers) { return (modifiers & KMOD_ALT) != 0; }

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// Ctrl with a letter gives codes 1-26, as on a PC (Ctrl+Z is 26).
constexpr std::uint8_t kControlMask = 0x1F;

}  // namespace

WindowCommand WindowCommandOf(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_F11 || (IsEnter(code) && AltHeld(key.keysym.mod))) {
    return WindowCommand::kToggleFullScreen;
  }
  return WindowCommand::kNone;
}

std::vector<std::uint8_t> CodesOfKeyPress(const SDL_KeyboardEvent& key) {
  if (WindowCommandOf(key) != WindowCommand::kNone) return {};
  const SDL_Keycode code = key.keysym.sym;
  for (const KeyMapping& mapping : kKeyMappings) {
    if (mapping.sdl_key == code && IsActive(mapping.when, key.keysym.mod)) {
      return CodesOf(mapping.key);
    }
  }
  const bool control = (key.keysym.mod & KMOD_CTRL) != 0 && !AltHeld(key.keysym.mod);
  if (control && code >= SDLK_a && code <= SDLK_z) {
    return {static_cast<std::uint8_t>(code & kControlMask)};
  }
  return {};
}

std::vector<std::uint8_t> CodesOfTypedText(const char* utf8) {
  std::vector<std::uint8_t> codes;
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(utf8); *at != 0;) {
    if (*at < 0x80) {
      codes.push_back(*at++);
    } else if ((*at == 0xC2 || *at == 0xC3) && (at[1] & 0xC0) == 0x80) {
      // The two-byte sequences of U+0080..U+00FF, which is Latin-1.
      codes.push_back(static_cast<std::uint8_t>(((at[0] & 0x03) << 6) | (at[1] & 0x3F)));
      at += 2;
    } else {
      ++at;  // a byte of a character outside Latin-1: skipped with its continuations
      while ((*at & 0xC0) == 0x80) ++at;
    }
  }
  return codes;
}

}  // namespace fiab
