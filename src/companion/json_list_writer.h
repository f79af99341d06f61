#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "base/parallel_blocks.h"

namespace fiab::companion {

// Writes `items` as a JSON array to `out`, each item's text made by
// write_item(item, at), which writes at most `item_chars` characters at `at`
// and returns their end. Lists of millions (plot points, MCF points) are
// most of an output, and their numbers' digits most of its time: rounds of
// blocks of items are made as text side by side on the machine's threads,
// and while one round is made the round before is put out by one more
// block beside them, so the writing of the file overlaps the making of the
// text. Two sets of buffers, allocated once here, keep the memory small; the
// text is the same on any number of threads.
template <typename Item, typename WriteItem>
void WriteJsonList(std::span<const Item> items, std::size_t item_chars, WriteItem write_item,
                   std::ostream& out) {
  // Small blocks in rounds of many: the threads share a round evenly.
  constexpr std::size_t kBlockItems = std::size_t{1} << 10;
  constexpr std::size_t kRoundBlocks = 64;
  struct Text {
    std::unique_ptr<char[]> chars;
    std::size_t size = 0;
  };
  const std::size_t blocks = BlockCount(items.size(), kBlockItems);
  std::array<std::vector<Text>, 2> sets;
  for (std::vector<Text>& texts : sets) {
    texts.resize(std::min(blocks, kRoundBlocks));
    // Each item's text and the comma before it.
    for (Text& text : texts) text.chars.reset(new char[kBlockItems * (item_chars + 1)]);
  }
  out << '[';
  std::size_t made = 0;  // the blocks of text of the round before, still to be put out
  for (std::size_t first = 0, set = 0; first < blocks || made > 0; first += kRoundBlocks) {
    const std::size_t round = first < blocks ? std::min(kRoundBlocks, blocks - first) : 0;
    std::vector<Text>& making = sets[set];
    const std::vector<Text>& before = sets[1 - set];
    ForEachBlock(
        round + 1,
        [&](std::size_t begin, std::size_t end) {
          for (std::size_t i = begin; i < end; ++i) {
            if (i == round) {
              for (std::size_t j = 0; j < made; ++j) {
                out.write(before[j].chars.get(), static_cast<std::streamsize>(before[j].size));
              }
              continue;
            }
            const std::size_t start = (first + i) * kBlockItems;
            char* at = making[i].chars.get();
            for (std::size_t k = start; k < std::min(items.size(), start + kBlockItems); ++k) {
              if (k > 0) *at++ = ',';
              at = write_item(items[k], at);
            }
            making[i].size = static_cast<std::size_t>(at - making[i].chars.get());
          }
        },
        1);
    made = round;
    set = 1 - set;
  }
  out << ']';
}

}  // namespace fiab::companion
