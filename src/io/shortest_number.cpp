#include "io/shortest_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fiab::io {
namespace {

// Exact products of a 53-bit mantissa and a power of ten up to 10^19.
__extension__ using Wide = unsigned __int128;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The decimal exponent of the leading digit, for 0.001 <= value < 10^15:
// first from the binary exponent (log10 2 = 0.30103 to the precision that
// matters), then set right by the powers around it. The doubles nearest
// 0.001, 0.01 and 0.1 lie above those powers, so a comparison with them
// places every value on the right side.
int LeadingExponent(double value, int binary_exponent) {
  static constexpr std::array<double, 19> kPowers = {1e-3, 1e-2, 1e-1, 1e0,  1e1, 1e2, 1e3,
                                                     1e4,  1e5,  1e6,  1e7,  1e8, 1e9, 1e10,
                                                     1e11, 1e12, 1e13, 1e14, 1e15};
  int exponent = (binary_exponent * 78913) >> 18;  // floor(binary_exponent * log10 2)
  exponent = std::clamp(exponent, -3, 14);
  while (value < kPowers[static_cast<std::size_t>(exponent + 3)]) --exponent;
  while (value >= kPowers[static_cast<std::size_t>(exponent + 4)]) ++exponent;
  return exponent;
}

// The value's nearest decimal of `digits` significant digits, when it reads
// back as the value: value = mantissa / 2^shift, and the decimal is
// D / 10^k with k = digits - 1 - exponent; D * 2^shift lies within half a
// unit in the last place of mantissa * 10^k (a quarter below a power of two,
// where the next lower double is nearer).
bool RoundTrips(std::uint64_t mantissa, int shift, int exponent, int digits,
                std::uint64_t& decimal) {
  const int k = digits - 1 - exponent;
  const std::uint64_t scale = kPowersOfTen[static_cast<std::size_t>(k)];
  const Wide scaled = Wide{mantissa} * scale;
  const Wide unit = Wide{1} << shift;
  Wide quotient = scaled >> shift;
  const Wide remainder = scaled & (unit - 1);
  const bool up = remainder > unit / 2 || (remainder == unit / 2 && (quotient & 1) != 0);
  const Wide distance = up ? unit - remainder : remainder;
  if (up) ++quotient;
  const bool below_power_of_two = !up && remainder != 0 && mantissa == (std::uint64_t{1} << 52);
  if ((below_power_of_two ? 4 : 2) * distance >= scale) return false;
  decimal = static_cast<std::uint64_t>(quotient);
  return true;
}

// The digits of `number`, most significant first, `count` of them (leading
// zeros included), into `out`; two at a time from a table.
char* WriteFewDigits(std::uint32_t number, int count, char* out) {
  static constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
      pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
      pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
  }();
  char* const end = out + count;
  char* at = end;
  while (at - out >= 2) {
    at -= 2;
    std::memcpy(at, &kPairs[number % 100 * 2], 2);
    number /= 100;
  }
  if (at > out) *--at = static_cast<char>('0' + number % 10);
  return end;
}

// The same for up to 17 digits: the last eight apart, in 32-bit steps that
// do not wait on the first ones.
char* WriteDigits(std::uint64_t number, int count, char* out) {
  constexpr std::uint64_t kLowScale = 100000000;
  if (count <= 8) return WriteFewDigits(static_cast<std::uint32_t>(number), count, out);
  const auto low = static_cast<std::uint32_t>(number % kLowScale);
  const std::uint64_t high = number / kLowScale;
  if (count <= 16) {
    out = WriteFewDigits(static_cast<std::uint32_t>(high), count - 8, out);
  } else {
    out = WriteFewDigits(static_cast<std::uint32_t>(high / kLowScale), count - 16, out);
    out = WriteFewDigits(static_cast<std::uint32_t>(high % kLowScale), 8, out);
  }
  return WriteFewDigits(low, 8, out);
}

// Drops the decimal's trailing zeros `zeros` at a time (a constant divisor
// is a multiplication).
template <int zeros>
void DropZeros(std::uint64_t& decimal, int& digits) {
  constexpr std::uint64_t kScale = kPowersOfTen[static_cast<std::size_t>(zeros)];
  while (decimal % kScale == 0) {
    decimal /= kScale;
    digits -= zeros;
  }
}

// Drops the trailing zeros of a decimal of `digits` digits: eight, four,
// two, then one at a time, for few divisions.
void DropTrailingZeros(std::uint64_t& decimal, int& digits) {
  DropZeros<8>(decimal, digits);
  DropZeros<4>(decimal, digits);
  DropZeros<2>(decimal, digits);
  DropZeros<1>(decimal, digits);
}

}  // namespace

char* WriteShortest(double value, char* out) {
  if (!(value >= 1e-3 && value < 1e15)) return std::to_chars(out, out + 24, value).ptr;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - static_cast<int>(bits >> 52);
  int exponent = LeadingExponent(value, static_cast<int>(bits >> 52) - 1023);
  int digits = 15;
  std::uint64_t decimal = 0;
  while (!RoundTrips(mantissa, shift, exponent, digits, decimal)) ++digits;
  if (decimal == kPowersOfTen[static_cast<std::size_t>(digits)]) {
    // Rounded up to the next power of ten.
    decimal /= 10;
    ++exponent;
  }
  DropTrailingZeros(decimal, digits);
  // std::to_chars writes the shorter of the plain and the scientific form,
  // the plain one at equal lengths; the scientific one is left to it.
  const int plain_length =
      exponent >= 0 ? (digits > exponent + 1 ? digits + 1 : exponent + 1) : 1 - exponent + digits;
  const int scientific_length = digits + (digits > 1 ? 1 : 0) + 4;
  if (plain_length > scientific_length) return std::to_chars(out, out + 24, value).ptr;
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int zero = 1; zero < -exponent; ++zero) *out++ = '0';
    return WriteDigits(decimal, digits, out);
  }
  const int whole = exponent + 1;
  if (digits <= whole) {
    out = WriteDigits(decimal, digits, out);
    std::memset(out, '0', static_cast<std::size_t>(whole - digits));
    return out + (whole - digits);
  }
  // All the digits, then the fraction's moved one place on for the point.
  WriteDigits(decimal, digits, out);
  std::memmove(out + whole + 1, out + whole, static_cast<std::size_t>(digits - whole));
  out[whole] = '.';
  return out + digits + 1;
}

std::string FormatShortReal(double value) {
  assert(std::isfinite(value));
  std::array<char, 32> text{};
  return std::string(text.data(), WriteShortest(value, text.data()));
}

}  // namespace fiab::io
