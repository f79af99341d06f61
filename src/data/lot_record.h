#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/test_lot.h"

namespace fiab {

// A data file is exactly one record of this size: the lot's fields in the
// order TestLot declares them, 16-bit integers little-endian, one byte per
// flag, all 200 entries of each list whatever the counts, no header.
inline constexpr std::size_t kLotRecordSize = 1208;

using LotRecord = std::array<std::uint8_t, kLotRecordSize>;

// The record of a lot, every entry of every list included.
LotRecord EncodeLotRecord(const TestLot& lot);

// The lot a record holds, every byte taken as stored, or nothing when the
// count its kind uses (FailureCount for a lot of failure times, IntervalCount
// for one of intervals) is above 200: such a record cannot be a lot the lists
// can hold. The other kind's count may hold anything. A count of 0 or less
// (which the entry dialogue accepts) means no entries. Any flag byte other
// than 0 reads as true.
std::optional<TestLot> DecodeLotRecord(const LotRecord& record);

}  // namespace fiab
