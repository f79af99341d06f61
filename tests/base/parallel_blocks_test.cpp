/*
 * Checks that items split into blocks of at most kBlockItems are each visited exactly once, that
 * block results fold in order, that a block's exception leaves the call, and that calls can nest.
 * Blocks may run on several threads, so the callbacks that count do so through atomics.
 */
#include "base/parallel_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace fiab {
namespace {

TEST(ForEachBlock, CoversEveryItemOnceWhateverTheSize) {
  // The sizes sit on the edges of a block: none, one item, one short of full, full, one over, and
  // 37 full blocks with a last one of 5.
  for (const std::size_t items : {std::size_t{0}, std::size_t{1}, kBlockItems - 1, kBlockItems,
                                  kBlockItems + 1, 37 * kBlockItems + 5}) {
    SCOPED_TRACE(items);
    std::vector<std::atomic<int>> visits(items);
    ForEachBlock(items, [&](std::size_t begin, std::size_t end) {
      EXPECT_EQ(begin % kBlockItems, 0u);
      EXPECT_LE(end - begin, kBlockItems);
      for (std::size_t i = begin; i < end; ++i) ++visits[i];
    });
    for (std::size_t i = 0; i < items; ++i) ASSERT_EQ(visits[i].load(), 1) << "item " << i;
  }
}

// Results are folded in block order: sums of floating-point numbers are
// then the same on every machine, whatever its number of threads.
TEST(ReduceBlocks, FoldsTheBlocksInOrder) {
  const std::size_t items = 40 * kBlockItems + 3;
  const std::vector<std::size_t> begins = ReduceBlocks(
      items, std::vector<std::size_t>{},
      [](std::size_t begin, std::size_t) { return std::vector<std::size_t>{begin}; },
      [](std::vector<std::size_t>& all, const std::vector<std::size_t>& one) {
        all.push_back(one.front());
      });
  // 40 full blocks and a last one of 3 items.
  ASSERT_EQ(begins.size(), 41u);
  for (std::size_t block = 0; block < begins.size(); ++block) {
    EXPECT_EQ(begins[block], block * kBlockItems);
  }
}

TEST(RunBlocks, ABlocksExceptionReachesTheCallerAndThePoolGoesOn) {
  const std::size_t items = 64 * kBlockItems;
  EXPECT_THROW(ForEachBlock(items,
                            [](std::size_t begin, std::size_t) {
                              // Block starts are multiples of kBlockItems, so just one of the 64
                              // blocks throws.
                              if (begin == 17 * kBlockItems) throw std::domain_error("gives up");
                            }),
               std::domain_error);
  // A second call after the failure must still run all 64 blocks.
  std::atomic<std::size_t> done{0};
  ForEachBlock(items, [&](std::size_t begin, std::size_t end) { done += end - begin; });
  EXPECT_EQ(done.load(), items);
}

TEST(RunBlocks, ACallFromInsideABlockRunsThere) {
  std::atomic<std::size_t> inner{0};
  ForEachBlock(8 * kBlockItems, [&](std::size_t, std::size_t) {
    ForEachBlock(3 * kBlockItems,
                 [&](std::size_t begin, std::size_t end) { inner += end - begin; });
  });
  // Each of the 8 outer blocks adds the 3 * kBlockItems items of its own inner call.
  EXPECT_EQ(inner.load(), 8 * 3 * kBlockItems);
}

}  // namespace
}  // namespace fiab
