#include "data/lot_record.h"

namespace fiab {
namespace {

// Byte offsets of the fields within the record.
constexpr std::size_t kComponentCountAt = 0;
constexpr std::size_t kIsParametricAt = 2;
constexpr std::size_t kIsPointwiseAt = 3;
constexpr std::size_t kFailureTimesAt = 4;
constexpr std::size_t kIntervalWidthsAt = 404;
constexpr std::size_t kIntervalFailuresAt = 804;
constexpr std::size_t kFailureCountAt = 1204;
constexpr std::size_t kIntervalCountAt = 1206;

void PutWhole(LotRecord& record, std::size_t at, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  record[at] = static_cast<std::uint8_t>(bits & 0xFFu);
  record[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t GetWhole(const LotRecord& record, std::size_t at) {
  const auto bits = static_cast<std::uint16_t>(record[at] | (record[at + 1] << 8));
  return static_cast<std::int16_t>(bits);
}

void PutList(LotRecord& record, std::size_t at, const List200<std::int16_t>& list) {
  for (int i = 1; i <= List200<std::int16_t>::kSize; ++i) {
    PutWhole(record, at + 2 * static_cast<std::size_t>(i - 1), list[i]);
  }
}

void GetList(const LotRecord& record, std::size_t at, List200<std::int16_t>& list) {
  for (int i = 1; i <= List200<std::int16_t>::kSize; ++i) {
    list[i] = GetWhole(record, at + 2 * static_cast<std::size_t>(i - 1));
  }
}

// A count of 0 or less means no entries, as the entry dialogue writes it.
bool CheckCountFitsLists(std::int16_t count) { return count <= kMaxEntries; }

}  // namespace

LotRecord EncodeLotRecord(const TestLot& lot) {
  LotRecord record{};
  PutWhole(record, kComponentCountAt, lot.ComponentCount);
  record[kIsParametricAt] = lot.IsParametric ? 1 : 0;
  record[kIsPointwiseAt] = lot.IsPointwise ? 1 : 0;
  PutList(record, kFailureTimesAt, lot.FailureTimes);
  PutList(record, kIntervalWidthsAt, lot.IntervalWidths);
  PutList(record, kIntervalFailuresAt, lot.IntervalFailures);
  PutWhole(record, kFailureCountAt, lot.FailureCount);
  PutWhole(record, kIntervalCountAt, lot.IntervalCount);
  return record;
}

std::optional<TestLot> DecodeLotRecord(const LotRecord& record) {
  TestLot lot;
  lot.ComponentCount = GetWhole(record, kComponentCountAt);
  lot.IsParametric = record[kIsParametricAt] != 0;
  lot.IsPointwise = record[kIsPointwiseAt] != 0;
  GetList(record, kFailureTimesAt, lot.FailureTimes);
  GetList(record, kIntervalWidthsAt, lot.IntervalWidths);
  GetList(record, kIntervalFailuresAt, lot.IntervalFailures);
  lot.FailureCount = GetWhole(record, kFailureCountAt);
  lot.IntervalCount = GetWhole(record, kIntervalCountAt);
  // Only the count of the lot's own kind is ever used; the other one carries
  // no meaning and is kept as stored, so saving the lot again writes it back.
  const std::int16_t used_count = HoldsFailureTimes(lot) ? lot.FailureCount : lot.IntervalCount;
  if (!CheckCountFitsLists(used_count)) return std::nullopt;
  return lot;
}

}  // namespace fiab
