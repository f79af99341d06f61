#include "analysis/time_order.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

namespace fiab::analysis {

namespace {

// The sort key: the time's bits (its sign bit is 0, so a shift loses
// nothing) and, below them, 0 for a failure and 1 for a suspension.
struct KeyedUnits {
  std::uint64_t key;
  std::uint32_t count;
};

std::uint64_t SortKey(const TimedUnits& units) {
  assert(units.time > 0);
  return (std::bit_cast<std::uint64_t>(units.time) << 1) |
         (units.observation == Observation::kSuspension ? 1u : 0u);
}

constexpr unsigned kDigitBits = 11;
constexpr unsigned kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

std::size_t Digit(std::uint64_t key, unsigned digit) {
  return static_cast<std::size_t>((key >> (digit * kDigitBits)) & (kBuckets - 1));
}

}  // namespace

std::vector<TimedUnits> InTimeOrder(std::vector<TimedUnits> units) {
  const std::size_t size = units.size();
  std::vector<KeyedUnits> keyed(size), scratch(size);
  // Every digit's histogram in one pass.
  std::vector<std::array<std::size_t, kBuckets>> histograms(kDigits);
  for (std::size_t i = 0; i < size; ++i) {
    keyed[i] = {SortKey(units[i]), units[i].count};
    for (unsigned digit = 0; digit < kDigits; ++digit)
      ++histograms[digit][Digit(keyed[i].key, digit)];
  }
  // Least significant digit first; each pass is stable, so the order of
  // equal keys is kept. A digit that all keys share needs no pass.
  for (unsigned digit = 0; digit < kDigits; ++digit) {
    std::array<std::size_t, kBuckets>& histogram = histograms[digit];
    if (size == 0 || histogram[Digit(keyed[0].key, digit)] == size) continue;
    std::size_t offset = 0;
    for (std::size_t& bucket : histogram) offset += std::exchange(bucket, offset);
    for (const KeyedUnits& k : keyed) scratch[histogram[Digit(k.key, digit)]++] = k;
    keyed.swap(scratch);
  }
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint64_t key = keyed[i].key;
    units[i] = {std::bit_cast<double>(key >> 1),
                (key & 1) != 0 ? Observation::kSuspension : Observation::kFailure, keyed[i].count};
  }
  return units;
}

}  // namespace fiab::analysis
