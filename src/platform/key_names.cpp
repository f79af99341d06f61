#include "platform/key_names.h"

#include <array>
#include <cassert>

#include "platform/key_codes.h"

namespace fiab {
namespace {

// One row per special key, in the enum's order: the key, its script name, its
// first PC code and the scan code of an extended key.
constexpr std::array<SpecialKeyCodes, 24> kSpecialKeys{{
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

const SpecialKeyCodes& RowOf(SpecialKey key) {
  const SpecialKeyCodes& row = kSpecialKeys[static_cast<std::size_t>(key)];
  assert(row.key == key);
  return row;
}

}  // namespace

std::span<const SpecialKeyCodes> SpecialKeys() { return kSpecialKeys; }

std::vector<std::uint8_t> CodesOf(SpecialKey key) {
  const SpecialKeyCodes& row = RowOf(key);
  if (row.scan) return {row.first, *row.scan};
  return {row.first};
}

std::optional<SpecialKey> SpecialKeyNamed(std::string_view name) {
  for (const SpecialKeyCodes& row : kSpecialKeys) {
    if (row.name == name) return row.key;
  }
  return std::nullopt;
}

std::string_view NameOf(SpecialKey key) { return RowOf(key).name; }

}  // namespace fiab
