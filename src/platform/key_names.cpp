/*
 * Looks up special keys in the shared table, by enum value or by script name; names must match
 * exactly, case included.
 */
#include "platform/key_names.h"

#include <cassert>

namespace fiab {
namespace {

// The enum value is the row number, so the table must keep the enum's order; the assert catches a
// misplaced row.
const SpecialKeyCodes& RowOf(SpecialKey key) {
  const SpecialKeyCodes& row = kSpecialKeys[static_cast<std::size_t>(key)];
  assert(row.key == key);
  return row;
}

}  // namespace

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
