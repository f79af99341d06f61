/*
 * Checks ReadPlainRow, the short way of reading one simple CSV row, against std::from_chars and
 * against fixed rows. On success it fills the units and moves the position past the line end; on
 * refusal both must stay as they were, so that the full reader can start again at the same place.
 * Random numbers test the value, one table the accepted forms and another the refused ones.
 */
#include "io/plain_csv_row.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "io/sample_equality.h"

namespace fiab::io {
namespace {

using analysis::Observation;
using analysis::TimedUnits;

// The short way must give, bit for bit, the double std::from_chars reads
// from the same digits, on either side of its exact limits: whole parts and
// fractions of every length up to 25 digits, so that some rows are under
// 2^53 and 10^22 and some are not.
TEST(PlainCsvRow, ReadsTimesAsFromCharsDoes) {
  // A fixed seed makes a failing number come up again on the next run with the same standard
  // library.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> lengths(0, 25), digit(0, 9);
  for (int i = 0; i < 200000; ++i) {
    std::string number;
    // The whole part has at least one digit, and the point is added only before a fraction,
    // because ".5" and "1." are not plain rows.
    const int whole = 1 + lengths(random), fraction = lengths(random);
    for (int d = 0; d < whole; ++d) number += static_cast<char>('0' + digit(random));
    if (fraction > 0) number += '.';
    for (int d = 0; d < fraction; ++d) number += static_cast<char>('0' + digit(random));
    double expected = 0;
    std::from_chars(number.data(), number.data() + number.size(), expected);
    const std::string row = number + ",s\n";
    std::size_t position = 0;
    TimedUnits units{};
    const bool read = ReadPlainRow(row, position, ',', PlainColumns::kTimeState, units);
    // A number drawn as all zeros reads as 0, which is not a valid time, so the row must be
    // refused.
    if (!(expected > 0)) {
      EXPECT_FALSE(read) << number;
      continue;
    }
    ASSERT_TRUE(read) << number;
    // Comparing the bits allows no difference even in the last place and prints the exact patterns
    // on failure.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(units.time), std::bit_cast<std::uint64_t>(expected))
        << number;
    EXPECT_EQ(units.observation, Observation::kSuspension);
    EXPECT_EQ(position, row.size());
  }
}

// A row without a state is a failure, and one without a count stands for 1 unit. The end lies past
// "\n" or "\r\n": "12.5\n" ends at 5, while "12.5" with no line end stops at 4. The largest count
// is 4294967295, the top of 32 bits.
TEST(PlainCsvRow, ReadsEachFormToItsLineEnd) {
  struct Case {
    std::string row;
    PlainColumns columns;
    TimedUnits units;
    std::size_t end;
  };
  const Case cases[] = {
      {"12.5\n7\n", PlainColumns::kTime, {12.5, Observation::kFailure, 1}, 5},
      {"12.5", PlainColumns::kTime, {12.5, Observation::kFailure, 1}, 4},
      {"3;F\r\n", PlainColumns::kTimeState, {3, Observation::kFailure, 1}, 5},
      {"0.25,S,4294967295\n",
       PlainColumns::kTimeStateCount,
       {0.25, Observation::kSuspension, 4294967295u},
       18},
  };
  for (const Case& c : cases) {
    const char separator = c.row.find(';') != std::string::npos ? ';' : ',';
    std::size_t position = 0;
    TimedUnits units{};
    ASSERT_TRUE(ReadPlainRow(c.row, position, separator, c.columns, units)) << c.row;
    EXPECT_EQ(units, c.units) << c.row;
    EXPECT_EQ(position, c.end) << c.row;
  }
}

// Every row of another form is left to the full reader, untouched.
TEST(PlainCsvRow, LeavesEveryOtherRowAlone) {
  constexpr PlainColumns kTime = PlainColumns::kTime, kState = PlainColumns::kTimeState,
                         kCount = PlainColumns::kTimeStateCount;
  const std::pair<std::string, PlainColumns> rows[] = {
      {"0\n", kTime},
      {"0.000\n", kTime},
      {"-1\n", kTime},
      {"+1\n", kTime},
      {" 1\n", kTime},
      {"1 \n", kTime},
      {"1.\n", kTime},
      {".5\n", kTime},
      {"1e3\n", kTime},
      {"1.5.1\n", kTime},
      {"1\r\r\n", kTime},
      {"", kTime},
      {"x\n", kTime},
      {"1,F\n", kTime},
      {"1,5\n", kState},
      {"1;F\n", kState},
      {"1,G\n", kState},
      {"1,FF\n", kState},
      {"1,F\n", kCount},
      {"1,F,\n", kCount},
      {"1,F,0\n", kCount},
      {"1,F,4294967296\n", kCount},
      {"1,F,99999999999999999999\n", kCount},
  };
  for (const auto& [row, columns] : rows) {
    std::size_t position = 0;
    // The starting values differ from what the rows hold, so a partial write shows, for example
    // from "1,F,0", where only the last field is wrong.
    TimedUnits units{99, Observation::kSuspension, 9};
    EXPECT_FALSE(ReadPlainRow(row, position, ',', columns, units)) << row;
    EXPECT_EQ(position, 0u) << row;
    EXPECT_EQ(units, (TimedUnits{99, Observation::kSuspension, 9})) << row;
  }
}

}  // namespace
}  // namespace fiab::io
