#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>

namespace fiab {

// A list of 200 entries indexed 1 to 200, as every list of the program is.
// An index outside 1..200 is a programming error: it stops the program at
// once instead of reading or writing outside the list.
template <typename T>
class List200 {
 public:
  static constexpr int kSize = 200;

  T& operator[](int index) { return items_[Slot(index)]; }
  const T& operator[](int index) const { return items_[Slot(index)]; }

  friend bool operator==(const List200&, const List200&) = default;

 private:
  static std::size_t Slot(int index) {
    if (index < 1 || index > kSize) {
      std::fprintf(stderr, "List200: index %d outside 1..200\n", index);
      std::abort();
    }
    return static_cast<std::size_t>(index - 1);
  }

  std::array<T, kSize> items_{};
};

// The number of meaningful entries a count stands for: a count below 1 means
// none, and no count reaches beyond the list.
constexpr int EntriesOf(int count) { return count < 0 ? 0 : (count > 200 ? 200 : count); }

}  // namespace fiab
