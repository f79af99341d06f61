#include "analysis/time_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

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

// Six passes of 2048 buckets: fewer passes over the data, and each pass's
// writes still spread over few enough places for the caches.
constexpr unsigned kDigitBits = 11;
constexpr unsigned kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

std::size_t Digit(std::uint64_t key, unsigned digit) {
  return static_cast<std::size_t>((key >> (digit * kDigitBits)) & (kBuckets - 1));
}

// A least-significant-digit radix sort on KeyOf(element). Each pass is
// stable, so equal keys keep their order; a digit that all keys share needs
// no pass.
template <typename Element>
void RadixSort(std::vector<Element>& elements) {
  const std::size_t size = elements.size();
  if (size < 2) return;
  std::array<std::array<std::size_t, kBuckets>, kDigits> histograms{};
  for (const Element& element : elements) {
    const std::uint64_t key = KeyOf(element);
    for (unsigned digit = 0; digit < kDigits; ++digit) ++histograms[digit][Digit(key, digit)];
  }
  std::vector<Element> scratch(size);
  for (unsigned digit = 0; digit < kDigits; ++digit) {
    std::array<std::size_t, kBuckets>& histogram = histograms[digit];
    if (histogram[Digit(KeyOf(elements[0]), digit)] == size) continue;
    std::size_t offset = 0;
    for (std::size_t& bucket : histogram) offset += std::exchange(bucket, offset);
    for (const Element& element : elements) {
      scratch[histogram[Digit(KeyOf(element), digit)]++] = element;
    }
    elements.swap(scratch);
  }
}

}  // namespace

std::vector<TimedUnits> InTimeOrder(std::vector<TimedUnits> units) {
  const std::size_t size = units.size();
  // Single units (a CSV's rows) need only their keys: half the memory moved.
  if (std::all_of(units.begin(), units.end(), [](const TimedUnits& u) { return u.count == 1; })) {
    std::vector<std::uint64_t> keys(size);
    for (std::size_t i = 0; i < size; ++i) keys[i] = SortKey(units[i]);
    RadixSort(keys);
    for (std::size_t i = 0; i < size; ++i) units[i] = FromKey(keys[i], 1);
  } else {
    std::vector<KeyedUnits> keyed(size);
    for (std::size_t i = 0; i < size; ++i) keyed[i] = {SortKey(units[i]), units[i].count};
    RadixSort(keyed);
    for (std::size_t i = 0; i < size; ++i) units[i] = FromKey(keyed[i].key, keyed[i].count);
  }
  return units;
}

}  // namespace fiab::analysis
