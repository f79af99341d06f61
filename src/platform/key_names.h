#pragma once

#include <cstdint>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"

namespace fiab {

// The keys that are not characters, as the keyboard backends and the key
// scripts know them.
enum class SpecialKey {
  kEnter,
  kEsc,
  kBackspace,
  kTab,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
};

struct SpecialKeyCodes {
  SpecialKey key;
  std::string_view name;  // the key script's <name>
  std::uint8_t first;
  std::optional<std::uint8_t> scan;  // set for an extended key
};

// One row per special key, in the enum's order: the key, its script name, its
// first PC code and the scan code of an extended key.
inline constexpr std::array<SpecialKeyCodes, 24> kSpecialKeys{{
    {SpecialKey::kEnter, "enter", kKeyEnter, std::nullopt},
    {SpecialKey::kEsc, "esc", kKeyEsc, std::nullopt},
    {SpecialKey::kBackspace, "bs", kKeyBackspace, std::nullopt},
    {SpecialKey::kTab, "tab", kKeyTab, std::nullopt},
    {SpecialKey::kUp, "up", kExtendedKey, kScanUp},
    {SpecialKey::kDown, "down", kExtendedKey, kScanDown},
    {SpecialKey::kLeft, "left", kExtendedKey, kScanLeft},
    {SpecialKey::kRight, "right", kExtendedKey, kScanRight},
    {SpecialKey::kHome, "home", kExtendedKey, kScanHome},
    {SpecialKey::kEnd, "end", kExtendedKey, kScanEnd},
    {SpecialKey::kPageUp, "pgup", kExtendedKey, kScanPageUp},
    {SpecialKey::kPageDown, "pgdn", kExtendedKey, kScanPageDown},
    {SpecialKey::kInsert, "ins", kExtendedKey, kScanInsert},
    {SpecialKey::kDelete, "del", kExtendedKey, kScanDelete},
    {SpecialKey::kF1, "f1", kExtendedKey, kScanF1},
    {SpecialKey::kF2, "f2", kExtendedKey, kScanF1 + 1},
    {SpecialKey::kF3, "f3", kExtendedKey, kScanF1 + 2},
    {SpecialKey::kF4, "f4", kExtendedKey, kScanF1 + 3},
    {SpecialKey::kF5, "f5", kExtendedKey, kScanF1 + 4},
    {SpecialKey::kF6, "f6", kExtendedKey, kScanF1 + 5},
    {SpecialKey::kF7, "f7", kExtendedKey, kScanF1 + 6},
    {SpecialKey::kF8, "f8", kExtendedKey, kScanF1 + 7},
    {SpecialKey::kF9, "f9", kExtendedKey, kScanF1 + 8},
    {SpecialKey::kF10, "f10", kExtendedKey, kScanF10},
}};


// The PC key codes of a special key: one code, or 0 and the scan code.
std::vector<std::uint8_t> CodesOf(SpecialKey key);
// The key a script names, or nothing when no special key has that name.
std::optional<SpecialKey> SpecialKeyNamed(std::string_view name);
std::string_view NameOf(SpecialKey key);

}  // namespace fiab
