#include "platform/sdl/sdl_keyboard.h"

#include <array>
#include <optional>

#include "platform/key_codes.h"

namespace fiab {
namespace {

struct KeyMapping {
  SDL_Keycode key;
  std::uint8_t first;
  std::optional<std::uint8_t> scan;  // set for an extended key
};

// One row per special key: SDL's key, its first PC code, the scan code of an extended key.
constexpr std::array<KeyMapping, 25> kKeyMappings{{
    {SDLK_RETURN, kKeyEnter, std::nullopt},
    {SDLK_KP_ENTER, kKeyEnter, std::nullopt},
    {SDLK_ESCAPE, kKeyEsc, std::nullopt},
    {SDLK_BACKSPACE, kKeyBackspace, std::nullopt},
    {SDLK_TAB, kKeyTab, std::nullopt},
    {SDLK_UP, kExtendedKey, kScanUp},
    {SDLK_DOWN, kExtendedKey, kScanDown},
    {SDLK_LEFT, kExtendedKey, kScanLeft},
    {SDLK_RIGHT, kExtendedKey, kScanRight},
    {SDLK_HOME, kExtendedKey, kScanHome},
    {SDLK_END, kExtendedKey, kScanEnd},
    {SDLK_PAGEUP, kExtendedKey, kScanPageUp},
    {SDLK_PAGEDOWN, kExtendedKey, kScanPageDown},
    {SDLK_INSERT, kExtendedKey, kScanInsert},
    {SDLK_DELETE, kExtendedKey, kScanDelete},
    {SDLK_F1, kExtendedKey, kScanF1},
    {SDLK_F2, kExtendedKey, kScanF1 + 1},
    {SDLK_F3, kExtendedKey, kScanF1 + 2},
    {SDLK_F4, kExtendedKey, kScanF1 + 3},
    {SDLK_F5, kExtendedKey, kScanF1 + 4},
    {SDLK_F6, kExtendedKey, kScanF1 + 5},
    {SDLK_F7, kExtendedKey, kScanF1 + 6},
    {SDLK_F8, kExtendedKey, kScanF1 + 7},
    {SDLK_F9, kExtendedKey, kScanF1 + 8},
    {SDLK_F10, kExtendedKey, kScanF10},
}};

// Ctrl with a letter gives codes 1-26, as on a PC (Ctrl+Z is 26).
constexpr std::uint8_t kControlMask = 0x1F;

}  // namespace

std::vector<std::uint8_t> CodesOfKeyPress(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  for (const KeyMapping& mapping : kKeyMappings) {
    if (mapping.key != code) continue;
    if (mapping.scan) return {mapping.first, *mapping.scan};
    return {mapping.first};
  }
  const bool control = (key.keysym.mod & KMOD_CTRL) != 0 && (key.keysym.mod & KMOD_ALT) == 0;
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
