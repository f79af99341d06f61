#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace fiab {

// Work over many items is cut into blocks of a fixed number of items, run
// side by side on the machine's threads. The blocks do not depend on the
// number of threads, and sums taken per block are added in block order, so
// every result is the same on every machine.
inline constexpr std::size_t kBlockItems = std::size_t{1} << 14;

// Runs work(block) for every block in [0, blocks) on the calling thread and
// a pool of helper threads, and returns when all are done. A single block,
// a call from inside a block and a machine of one thread run on the calling
// thread alone. When a block throws, no further block is begun, and the
// first exception is thrown again here once the running blocks are done.
void RunBlocks(std::size_t blocks, void (*work)(void* context, std::size_t block), void* context);

// How many blocks of `block_items` cover `items`.
inline std::size_t BlockCount(std::size_t items, std::size_t block_items = kBlockItems) {
  return (items + block_items - 1) / block_items;
}

// Runs work(begin, end) over the item ranges of every block.
template <typename Work>
void ForEachBlock(std::size_t items, Work&& work, std::size_t block_items = kBlockItems) {
  struct Context {
    Work& work;
    std::size_t items, block_items;
  } context{work, items, block_items};
  RunBlocks(
      BlockCount(items, block_items),
      [](void* erased, std::size_t block) {
        auto& c = *static_cast<Context*>(erased);
        const std::size_t begin = block * c.block_items;
        c.work(begin, std::min(c.items, begin + c.block_items));
      },
      &context);
}

// The results of map(begin, end) for every block, in block order.
template <typename Result, typename Map>
std::vector<Result> MapBlocks(std::size_t items, Map&& map, std::size_t block_items = kBlockItems) {
  std::vector<Result> results(BlockCount(items, block_items));
  ForEachBlock(
      items,
      [&](std::size_t begin, std::size_t end) { results[begin / block_items] = map(begin, end); },
      block_items);
  return results;
}

// The results of map(begin, end) for every block, folded in block order
// into `total` by combine(total, result).
template <typename Result, typename Map, typename Combine>
Result ReduceBlocks(std::size_t items, Result total, Map&& map, Combine&& combine,
                    std::size_t block_items = kBlockItems) {
  for (const Result& result : MapBlocks<Result>(items, map, block_items)) combine(total, result);
  return total;
}

}  // namespace fiab
