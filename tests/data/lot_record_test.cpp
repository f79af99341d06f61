#include "data/lot_record.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace fiab {
namespace {

// A record written byte by byte from the file layout, independently of the
// encoder: N at 0, the two flags at 2 and 3, the failure times from 4, the
// widths from 404, the interval failures from 804, the failure count at
// 1204 and the interval count at 1206, all little-endian 16-bit.
class RecordFixture : public ::testing::Test {
 protected:
  void Put(std::size_t at, int value) {
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes[at] = static_cast<std::uint8_t>(bits % 256);
    bytes[at + 1] = static_cast<std::uint8_t>(bits / 256);
  }

  void SetUp() override {
    Put(0, 12);                  // ComponentCount
    bytes[2] = 1;                // IsParametric
    bytes[3] = 0;                // IsPointwise
    Put(4, 150);                 // FailureTimes[1]
    Put(6, 300);                 // FailureTimes[2]
    Put(8, -7);                  // FailureTimes[3], beyond the count
    Put(4 + 2 * 199, 32767);     // FailureTimes[200]
    Put(404, 25);                // IntervalWidths[1]
    Put(404 + 2 * 199, -32768);  // IntervalWidths[200]
    Put(804, 3);                 // IntervalFailures[1]
    Put(806, 4);                 // IntervalFailures[2]
    Put(1204, 2);                // FailureCount
    Put(1206, 1);                // IntervalCount
  }

  TestLot ExpectedLot() const {
    TestLot lot;
    lot.ComponentCount = 12;
    lot.IsParametric = true;
    lot.IsPointwise = false;
    lot.FailureTimes[1] = 150;
    lot.FailureTimes[2] = 300;
    lot.FailureTimes[3] = -7;
    lot.FailureTimes[200] = 32767;
    lot.IntervalWidths[1] = 25;
    lot.IntervalWidths[200] = -32768;
    lot.IntervalFailures[1] = 3;
    lot.IntervalFailures[2] = 4;
    lot.FailureCount = 2;
    lot.IntervalCount = 1;
    return lot;
  }

  LotRecord bytes{};
};

TEST_F(RecordFixture, DecodesEveryFieldIncludingEntriesBeyondTheCounts) {
  const std::optional<TestLot> lot = DecodeLotRecord(bytes);
  ASSERT_TRUE(lot.has_value());
  EXPECT_EQ(lot->ComponentCount, 12);
  EXPECT_TRUE(lot->IsParametric);
  EXPECT_FALSE(lot->IsPointwise);
  EXPECT_EQ(lot->FailureTimes[2], 300);
  EXPECT_EQ(lot->FailureTimes[3], -7);
  EXPECT_EQ(lot->FailureTimes[200], 32767);
  EXPECT_EQ(lot->IntervalWidths[200], -32768);
  EXPECT_EQ(lot->IntervalFailures[2], 4);
  EXPECT_EQ(lot->FailureCount, 2);
  EXPECT_EQ(lot->IntervalCount, 1);
  EXPECT_EQ(*lot, ExpectedLot());
}

TEST_F(RecordFixture, EncodesTheLotToTheSameBytes) {
  EXPECT_EQ(EncodeLotRecord(ExpectedLot()), bytes);
}

TEST_F(RecordFixture, AnyNonZeroFlagByteReadsAsTrue) {
  bytes[2] = 2;
  bytes[3] = 255;
  const std::optional<TestLot> lot = DecodeLotRecord(bytes);
  ASSERT_TRUE(lot.has_value());
  EXPECT_TRUE(lot->IsParametric);
  EXPECT_TRUE(lot->IsPointwise);
  // Written back, a flag is the byte 1.
  const LotRecord again = EncodeLotRecord(*lot);
  EXPECT_EQ(again[2], 1);
  EXPECT_EQ(again[3], 1);
}

TEST_F(RecordFixture, CountsAboveTheListsAreRefusedOnlyWhereTheKindUsesThem) {
  // The flag bytes (IsParametric, IsPointwise), the offset of a count, its
  // value, and whether the record is taken.
  const struct {
    std::uint8_t parametric, pointwise;
    std::size_t at;
    int count;
    bool taken;
  } kCases[] = {
      // Failure times, Weibull or pointwise: FailureCount is the one in use.
      {1, 0, 1204, 201, false},
      {0, 1, 1204, 201, false},
      {1, 1, 1204, 32767, false},
      {1, 0, 1204, 200, true},
      {1, 0, 1204, 0, true},
      {0, 1, 1206, 500, true},
      {1, 0, 1206, 32767, true},
      // Intervals: IntervalCount is the one in use.
      {0, 0, 1206, 201, false},
      {0, 0, 1206, 200, true},
      {0, 0, 1204, 500, true},
      {0, 0, 1204, 32767, true},
      // The entry dialogue accepts counts below 1 (no rows), so its files load.
      {1, 0, 1204, -1, true},
      {0, 0, 1206, -32768, true},
  };
  for (const auto& c : kCases) {
    SetUp();
    bytes[2] = c.parametric;
    bytes[3] = c.pointwise;
    Put(c.at, c.count);
    const std::optional<TestLot> lot = DecodeLotRecord(bytes);
    EXPECT_EQ(lot.has_value(), c.taken) << "flags " << int{c.parametric} << int{c.pointwise}
                                        << " offset " << c.at << " count " << c.count;
    // A lot that is taken keeps every byte: written back, it is the same record.
    if (lot) {
      EXPECT_EQ(EncodeLotRecord(*lot), bytes) << "offset " << c.at << " count " << c.count;
    }
  }
}

}  // namespace
}  // namespace fiab
