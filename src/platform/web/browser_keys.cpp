#include "platform/web/browser_keys.h"

#include <array>
#include <optional>

#include "platform/key_names.h"

namespace fiab {
namespace {

struct BrowserKeyName {
  std::string_view name;  // KeyboardEvent.key
  SpecialKey key;
};

// One row per browser key name that is a special key of the program.
constexpr std::array<BrowserKeyName, 24> kBrowserKeyNames{{
    {"Enter", SpecialKey::kEnter},
    {"Escape", SpecialKey::kEsc},
    {"Backspace", SpecialKey::kBackspace},
    {"Tab", SpecialKey::kTab},
    {"ArrowUp", SpecialKey::kUp},
    {"ArrowDown", SpecialKey::kDown},
    {"ArrowLeft", SpecialKey::kLeft},
    {"ArrowRight", SpecialKey::kRight},
    {"Home", SpecialKey::kHome},
    {"End", SpecialKey::kEnd},
    {"PageUp", SpecialKey::kPageUp},
    {"PageDown", SpecialKey::kPageDown},
    {"Insert", SpecialKey::kInsert},
    {"Delete", SpecialKey::kDelete},
    {"F1", SpecialKey::kF1},
    {"F2", SpecialKey::kF2},
    {"F3", SpecialKey::kF3},
    {"F4", SpecialKey::kF4},
    {"F5", SpecialKey::kF5},
    {"F6", SpecialKey::kF6},
    {"F7", SpecialKey::kF7},
    {"F8", SpecialKey::kF8},
    {"F9", SpecialKey::kF9},
    {"F10", SpecialKey::kF10},
}};

// Ctrl with a letter gives codes 1-26, as on a PC (Ctrl+Z is 26).
constexpr char32_t kControlMask = 0x1F;
constexpr char32_t kLastLatin1 = 0xFF;

// The one character `text` holds, decoded from well-formed UTF-8; nothing
// when it holds none, more than one, or bytes that are not UTF-8: a cut or
// overlong sequence, a surrogate, a value past U+10FFFF. An overlong form
// must never decode, or "\xC0\x80" would type the 0 of an extended key.
std::optional<char32_t> SingleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto first = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // the least value a sequence of this length may hold
  if (first < 0x80) {
    length = 1;
    value = first;
  } else if ((first & 0xE0) == 0xC0) {
    length = 2;
    value = first & 0x1Fu;
    smallest = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3;
    value = first & 0x0Fu;
    smallest = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4;
    value = first & 0x07u;
    smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3Fu);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < smallest || surrogate || value > 0x10FFFF) return std::nullopt;
  return value;
}

bool IsLetter(char32_t character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

}  // namespace

std::vector<std::uint8_t> CodesOfBrowserKey(const BrowserKeyPress& press) {
  for (const BrowserKeyName& row : kBrowserKeyNames) {
    if (row.name == press.key) return CodesOf(row.key);
  }
  const std::optional<char32_t> character = SingleCharacter(press.key);
  // NUL is no key's text: alone, its 0 would begin an extended key.
  if (!character || *character == 0 || *character > kLastLatin1) return {};
  // Ctrl and Alt together is AltGr on many keyboards: it types a character.
  if (press.modifiers == HeldModifiers::kControl) {
    if (!IsLetter(*character)) return {};
    return {static_cast<std::uint8_t>(*character & kControlMask)};
  }
  return {static_cast<std::uint8_t>(*character)};
}

}  // namespace fiab
