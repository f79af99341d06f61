#include "analysis/time_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/parallel_blocks.h"

namespace fiab::analysis {

namespace {

// The sort key: the time's bits (its sign bit is 0, so a shift loses
// nothing) and, below them, 0 for a failure and 1 for a suspension.
std::uint64_t SortKey(const TimedUnits& units) {
  assert(units.time > 0);
  return (std::bit_cast<std::uint64_t>(units.time) << 1) |
         (units.observation == Observation::kSuspension ? 1u : 0u);
}

TimedUnits FromKey(std::uint64_t key, std::uint32_t count) {
  return {std::bit_cast<double>(key >> 1),
          (key & 1) != 0 ? Observation::kSuspension : Observation::kFailure, count};
}

struct KeyedUnits {
  std::uint64_t key;
  std::uint32_t count;
};

std::uint64_t KeyOf(std::uint64_t key) { return key; }
std::uint64_t KeyOf(const KeyedUnits& keyed) { return keyed.key; }

// Six passes of 2048 buckets: few passes over a bucket, and each pass's
// writes still spread over few enough places for the caches.
constexpr unsigned kDigitBits = 11;
constexpr unsigned kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

std::size_t Digit(std::uint64_t key, unsigned digit) {
  return static_cast<std::size_t>((key >> (digit * kDigitBits)) & (kBuckets - 1));
}

template <typename Element>
bool KeyBefore(const Element& a, const Element& b) {
  return KeyOf(a) < KeyOf(b);
}

// A least-significant-digit radix sort of `run` on KeyOf(element), with
// `scratch` (as long as the run) to move through. Each pass is stable, so
// equal keys keep their order; a digit that all keys share needs no pass.
// A short run is sorted by comparison, which needs no tables.
template <typename Element>
void RadixSort(std::span<Element> run, std::span<Element> scratch) {
  const std::size_t size = run.size();
  constexpr std::size_t kShortRun = 256;
  if (size < kShortRun) {
    std::stable_sort(run.begin(), run.end(), KeyBefore<Element>);
    return;
  }
  std::array<std::array<std::uint32_t, kBuckets>, kDigits> histograms{};
  for (const Element& element : run) {
    const std::uint64_t key = KeyOf(element);
    for (unsigned digit = 0; digit < kDigits; ++digit) ++histograms[digit][Digit(key, digit)];
  }
  std::span<Element> from = run, to = scratch;
  for (unsigned digit = 0; digit < kDigits; ++digit) {
    std::array<std::uint32_t, kBuckets>& histogram = histograms[digit];
    if (histogram[Digit(KeyOf(from[0]), digit)] == size) continue;
    std::uint32_t offset = 0;
    for (std::uint32_t& bucket : histogram) offset += std::exchange(bucket, offset);
    for (const Element& element : from) to[histogram[Digit(KeyOf(element), digit)]++] = element;
    std::swap(from, to);
  }
  if (from.data() != run.data()) std::copy(from.begin(), from.end(), run.begin());
}

// Elements are moved to this many buckets of about equal size, then each
// bucket is sorted on its own.
constexpr std::size_t kSortBuckets = 256;
// The buckets' bounds come from a histogram of every 32nd key over 2^16
// equal parts of the keys' range.
constexpr unsigned kFineBits = 16;
constexpr std::size_t kSampleStride = 32;

// Orders elements by KeyOf(element), equal keys in their given order. The
// keys' range is cut into buckets that hold about as many keys each (times
// crowd, so equal parts of the range would not), each block of elements
// moves them to their buckets (a block's share of a bucket after the earlier
// blocks' shares, so the order of equal keys is kept), and each bucket,
// small enough for a core's own cache, is sorted by radix on its own. Every step runs side by side,
// and the result does not depend on the number of threads.
template <typename Element>
void SortByKey(UninitializedVector<Element>& elements) {
  const std::size_t size = elements.size();
  if (size <= kBlockItems) {
    UninitializedVector<Element> scratch(size);
    RadixSort(std::span(elements), std::span(scratch));
    return;
  }
  struct KeyRange {
    std::uint64_t lowest = ~std::uint64_t{0}, highest = 0;
  };
  const KeyRange range = ReduceBlocks(
      size, KeyRange{},
      [&](std::size_t begin, std::size_t end) {
        KeyRange part;
        for (std::size_t i = begin; i < end; ++i) {
          part.lowest = std::min(part.lowest, KeyOf(elements[i]));
          part.highest = std::max(part.highest, KeyOf(elements[i]));
        }
        return part;
      },
      [](KeyRange& total, const KeyRange& part) {
        total.lowest = std::min(total.lowest, part.lowest);
        total.highest = std::max(total.highest, part.highest);
      });
  const auto width = static_cast<unsigned>(std::bit_width(range.highest - range.lowest));
  const unsigned shift = width > kFineBits ? width - kFineBits : 0;
  const auto part_of = [&](const Element& element) {
    return static_cast<std::size_t>((KeyOf(element) - range.lowest) >> shift);
  };
  // Each part's bucket, from the sampled keys below it.
  std::vector<std::uint32_t> parts(std::size_t{1} << std::min(width, kFineBits));
  for (std::size_t i = 0; i < size; i += kSampleStride) ++parts[part_of(elements[i])];
  const std::size_t samples = (size + kSampleStride - 1) / kSampleStride;
  std::vector<std::uint8_t> bucket_of_part(parts.size());
  std::size_t sampled_below = 0;
  for (std::size_t part = 0; part < parts.size(); ++part) {
    // Parts above the last sample join the last bucket.
    bucket_of_part[part] = static_cast<std::uint8_t>(
        std::min(sampled_below * kSortBuckets / samples, kSortBuckets - 1));
    sampled_below += parts[part];
  }
  constexpr std::size_t buckets = kSortBuckets;
  const auto bucket_of = [&](const Element& element) {
    return static_cast<std::size_t>(bucket_of_part[part_of(element)]);
  };

  // places[block * buckets + bucket]: first how many of the block's
  // elements fall in the bucket, then where the first of them goes.
  const std::size_t blocks = BlockCount(size);
  std::vector<std::uint32_t> places(blocks * buckets);
  ForEachBlock(size, [&](std::size_t begin, std::size_t end) {
    std::uint32_t* const counts = places.data() + begin / kBlockItems * buckets;
    for (std::size_t i = begin; i < end; ++i) ++counts[bucket_of(elements[i])];
  });
  std::vector<std::size_t> bucket_starts(buckets + 1);
  std::size_t place = 0;
  for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
    bucket_starts[bucket] = place;
    for (std::size_t block = 0; block < blocks; ++block) {
      std::uint32_t& entry = places[block * buckets + bucket];
      const std::uint32_t count = entry;
      entry = static_cast<std::uint32_t>(place);
      place += count;
    }
  }
  bucket_starts[buckets] = place;

  UninitializedVector<Element> scratch(size);
  ForEachBlock(size, [&](std::size_t begin, std::size_t end) {
    std::uint32_t* const next = places.data() + begin / kBlockItems * buckets;
    for (std::size_t i = begin; i < end; ++i) scratch[next[bucket_of(elements[i])]++] = elements[i];
  });
  // Each bucket is sorted in the scratch list, with its place in `elements`
  // to move through, then the lists trade places.
  ForEachBlock(
      buckets,
      [&](std::size_t bucket, std::size_t) {
        const std::size_t begin = bucket_starts[bucket], count = bucket_starts[bucket + 1] - begin;
        RadixSort(std::span(scratch).subspan(begin, count),
                  std::span(elements).subspan(begin, count));
      },
      1);
  elements.swap(scratch);
}

// Writes `units` into `sorted` (as long; it may be the same storage) in
// time order, through a list of their keys made by `to_keyed` and read back
// by `from_keyed`: the keys alone are moved about.
template <typename Keyed, typename ToKeyed, typename FromKeyed>
void SortThroughKeys(std::span<const TimedUnits> units, std::span<TimedUnits> sorted,
                     ToKeyed to_keyed, FromKeyed from_keyed) {
  UninitializedVector<Keyed> keyed(units.size());
  ForEachBlock(units.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) keyed[i] = to_keyed(units[i]);
  });
  SortByKey(keyed);
  ForEachBlock(units.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) sorted[i] = from_keyed(keyed[i]);
  });
}

void SortIntoTimeOrder(std::span<const TimedUnits> units, std::span<TimedUnits> sorted) {
  const std::vector<char> single_blocks =
      MapBlocks<char>(units.size(), [&](std::size_t begin, std::size_t end) {
        const auto block = units.subspan(begin, end - begin);
        return static_cast<char>(std::all_of(block.begin(), block.end(),
                                             [](const TimedUnits& u) { return u.count == 1; }));
      });
  // Single units (a CSV's rows) need only their keys: half the memory moved.
  if (std::all_of(single_blocks.begin(), single_blocks.end(),
                  [](char single) { return single != 0; })) {
    SortThroughKeys<std::uint64_t>(units, sorted, SortKey,
                                   [](std::uint64_t key) { return FromKey(key, 1); });
    return;
  }
  SortThroughKeys<KeyedUnits>(
      units, sorted,
      [](const TimedUnits& u) {
        return KeyedUnits{SortKey(u), u.count};
      },
      [](const KeyedUnits& keyed) { return FromKey(keyed.key, keyed.count); });
}

}  // namespace

TimedList InTimeOrder(std::span<const TimedUnits> units) {
  TimedList sorted(units.size());
  SortIntoTimeOrder(units, sorted);
  return sorted;
}

void PutInTimeOrder(TimedList& units) { SortIntoTimeOrder(units, units); }

}  // namespace fiab::analysis
