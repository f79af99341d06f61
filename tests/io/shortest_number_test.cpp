#include "io/shortest_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fiab::io {
namespace {

std::string ByToChars(double value) {
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string ByWriteShortest(double value) {
  char text[32];
  return {text, WriteShortest(value, text)};
}

// The second method is std::to_chars itself: every value must come out
// letter for letter the same. Each row draws values one way: the times of
// a CSV (six decimals), rank fractions, any bit pattern in and around the
// short way's range, and the edges where the digit count, the notation or
// the rounding change.
TEST(WriteShortest, WritesWhatToCharsWrites) {
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> uniform(0, 1);
  const auto csv_time = [&] { return std::round(uniform(random) * 1e10) / 1e6; };
  const auto rank_fraction = [&] {
    const double n = std::floor(uniform(random) * 2e6) + 1;
    return (std::floor(uniform(random) * n) + 0.7) / (n + 0.4);
  };
  std::uniform_int_distribution<std::uint64_t> bit_patterns(std::bit_cast<std::uint64_t>(1e-5),
                                                            std::bit_cast<std::uint64_t>(1e17));
  const auto any_bits = [&] { return std::bit_cast<double>(bit_patterns(random)); };
  const auto edges = [&] {
    const double bases[] = {1e-3, 1e-2, 0.1, 1, 10, 1e5, 1e14, 1e15, 0.5, 1024, 9.5, 99.5};
    double value = bases[static_cast<int>(uniform(random) * 12)];
    for (int step = static_cast<int>(uniform(random) * 5) - 2; step != 0; step += step > 0 ? -1 : 1)
      value = std::nextafter(value, step > 0 ? 1e300 : 0.0);
    return value;
  };
  const std::vector<std::function<double()>> draws = {csv_time, rank_fraction, any_bits, edges};
  for (std::size_t row = 0; row < draws.size(); ++row) {
    SCOPED_TRACE(row);
    for (int i = 0; i < 200000; ++i) {
      const double value = draws[row]();
      ASSERT_EQ(ByToChars(value), ByWriteShortest(value))
          << "for bits " << std::bit_cast<std::uint64_t>(value);
    }
  }
}

TEST(WriteShortest, PowersOfTwoAndRoundNumbers) {
  for (int power = -12; power <= 52; ++power) {
    const double value = std::ldexp(1.0, power);
    EXPECT_EQ(ByToChars(value), ByWriteShortest(value)) << value;
  }
  for (const double value : {1.0, 100000.0, 1000000.0, 120000.0, 0.001, 0.25, 123456789012345.0}) {
    EXPECT_EQ(ByToChars(value), ByWriteShortest(value)) << value;
  }
}

}  // namespace
}  // namespace fiab::io
