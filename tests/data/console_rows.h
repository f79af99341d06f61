#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace fiab::testing {

// A console row as the dialogues place it: each text at its column (from 1),
// blanks between, no trailing blanks.
inline std::string RowWith(std::initializer_list<std::pair<int, std::string>> placed) {
  std::string row;
  for (const auto& [column, text] : placed) {
    const auto start = static_cast<std::size_t>(column - 1);
    if (row.size() < start) row.resize(start, ' ');
    row.replace(start, text.size(), text);
  }
  return row;
}

}  // namespace fiab::testing
