#include "analysis/time_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "analysis/parallel_blocks.h"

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

// Runs of elements are sorted apart, then merged in pairs, level by level.
// A run and its scratch space fit a core's own cache.
constexpr std::size_t kRunItems = std::size_t{1} << 15;

// Six passes of 2048 buckets: few passes over a run, and each pass's
// writes still spread over few enough places for the caches.
constexpr unsigned kDigitBits = 11;
constexpr unsigned kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

std::size_t Digit(std::uint64_t key, unsigned digit) {
  return static_cast<std::size_t>((key >> (digit * kDigitBits)) & (kBuckets - 1));
}

// A least-significant-digit radix sort of one run on KeyOf(element), using
// `scratch` (as long as the run). Each pass is stable, so equal keys keep
// their order; a digit that all keys share needs no pass.
template <typename Element>
void RadixSort(std::span<Element> run, std::span<Element> scratch) {
  const std::size_t size = run.size();
  if (size < 2) return;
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

// Where the first `taken` elements of the stable merge of a and b (a's
// first at equal keys) split between them: how many come from a.
template <typename Element>
std::size_t MergeSplit(std::span<const Element> a, std::span<const Element> b, std::size_t taken) {
  std::size_t low = taken > b.size() ? taken - b.size() : 0;
  std::size_t high = std::min(taken, a.size());
  while (low < high) {
    const std::size_t from_a = (low + high) / 2;
    // b's next element comes before a's next one: a gives more.
    if (KeyOf(b[taken - from_a - 1]) >= KeyOf(a[from_a])) {
      low = from_a + 1;
    } else {
      high = from_a;
    }
  }
  return low;
}

// Orders elements by KeyOf(element), equal keys in their given order: runs
// are sorted by radix side by side, then each level merges pairs of runs
// into the other buffer, cut into pieces of the output that are merged side
// by side. The result does not depend on the number of threads.
template <typename Element>
void SortByKey(UninitializedVector<Element>& elements) {
  const std::size_t size = elements.size();
  UninitializedVector<Element> scratch(size);
  ForEachBlock(
      size,
      [&](std::size_t begin, std::size_t end) {
        RadixSort(std::span(elements).subspan(begin, end - begin),
                  std::span(scratch).subspan(begin, end - begin));
      },
      kRunItems);
  for (std::size_t width = kRunItems; width < size; width *= 2) {
    const std::span<const Element> from(elements);
    const std::span<Element> to(scratch);
    ForEachBlock(
        size,
        [&](std::size_t begin, std::size_t end) {
          const std::size_t pair = begin / (2 * width) * (2 * width);
          const std::span<const Element> a = from.subspan(pair, std::min(width, size - pair));
          const std::span<const Element> b =
              from.subspan(pair + a.size(), std::min(width, size - pair - a.size()));
          const std::size_t a_begin = MergeSplit(a, b, begin - pair);
          const std::size_t a_end = MergeSplit(a, b, end - pair);
          std::merge(a.begin() + std::ptrdiff_t(a_begin), a.begin() + std::ptrdiff_t(a_end),
                     b.begin() + std::ptrdiff_t(begin - pair - a_begin),
                     b.begin() + std::ptrdiff_t(end - pair - a_end),
                     to.begin() + std::ptrdiff_t(begin),
                     [](const Element& x, const Element& y) { return KeyOf(x) < KeyOf(y); });
        },
        kRunItems);
    elements.swap(scratch);
  }
}

// The units sorted through a list of their keys, made by `to_keyed` and
// read back by `from_keyed`: the keys alone are moved about, and the
// sort's scratch space is given back before the sorted list is made.
template <typename Keyed, typename ToKeyed, typename FromKeyed>
TimedList SortedThroughKeys(std::span<const TimedUnits> units, ToKeyed to_keyed,
                            FromKeyed from_keyed) {
  UninitializedVector<Keyed> keyed(units.size());
  ForEachBlock(units.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) keyed[i] = to_keyed(units[i]);
  });
  SortByKey(keyed);
  TimedList sorted(units.size());
  ForEachBlock(units.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) sorted[i] = from_keyed(keyed[i]);
  });
  return sorted;
}

}  // namespace

TimedList InTimeOrder(std::span<const TimedUnits> units) {
  const std::vector<char> single_blocks =
      MapBlocks<char>(units.size(), [&](std::size_t begin, std::size_t end) {
        const auto block = units.subspan(begin, end - begin);
        return static_cast<char>(std::all_of(block.begin(), block.end(),
                                             [](const TimedUnits& u) { return u.count == 1; }));
      });
  // Single units (a CSV's rows) need only their keys: half the memory moved.
  if (std::all_of(single_blocks.begin(), single_blocks.end(),
                  [](char single) { return single != 0; })) {
    return SortedThroughKeys<std::uint64_t>(units, SortKey,
                                            [](std::uint64_t key) { return FromKey(key, 1); });
  }
  return SortedThroughKeys<KeyedUnits>(
      units,
      [](const TimedUnits& u) {
        return KeyedUnits{SortKey(u), u.count};
      },
      [](const KeyedUnits& keyed) { return FromKey(keyed.key, keyed.count); });
}

}  // namespace fiab::analysis
