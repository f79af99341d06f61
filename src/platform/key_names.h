#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

// Every special key once, in the order of the enum.
std::span<const SpecialKeyCodes> SpecialKeys();

// The PC key codes of a special key: one code, or 0 and the scan code.
std::vector<std::uint8_t> CodesOf(SpecialKey key);
// The key a script names, or nothing when no special key has that name.
std::optional<SpecialKey> SpecialKeyNamed(std::string_view name);
std::string_view NameOf(SpecialKey key);

}  // namespace fiab
