#include "io/plain_csv_row.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace fiab::io {
namespace {

using analysis::Observation;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = [] {
  std::array<double, 23> powers{};
  double power = 1;
  for (double& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// "digits" or "digits.digits" at `at`. When the digits, read as a whole
// number, are below 2^53 and at most 22 follow the point, both it and the
// power of ten are exact doubles and their one correctly rounded quotient
// is the correctly rounded value (Clinger's fast path); otherwise
// std::from_chars reads the same characters.
bool ReadPlainDecimal(const char*& at, const char* end, double& value) {
  const char* p = at;
  std::uint64_t digits = 0;  // wraps harmlessly past 19 digits, unused then
  int digit_count = 0;
  for (; p < end && IsDigit(*p); ++p, ++digit_count) digits = digits * 10 + std::uint64_t(*p - '0');
  if (digit_count == 0) return false;
  int fraction_digits = 0;
  if (p < end && *p == '.') {
    ++p;
    for (; p < end && IsDigit(*p); ++p, ++fraction_digits) {
      digits = digits * 10 + std::uint64_t(*p - '0');
    }
    if (fraction_digits == 0) return false;
  }
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  if (digit_count + fraction_digits <= 19 && digits <= kExactLimit &&
      fraction_digits < static_cast<int>(kExactPowers.size())) {
    value = static_cast<double>(digits) / kExactPowers[static_cast<std::size_t>(fraction_digits)];
  } else {
    const auto [parsed_end, status] = std::from_chars(at, p, value);
    if (status != std::errc() || parsed_end != p) return false;
  }
  at = p;
  return true;
}

bool ReadState(const char*& at, const char* end, Observation& observation) {
  if (at == end) return false;
  switch (*at) {
    case 'F':
    case 'f':
      observation = Observation::kFailure;
      break;
    case 'S':
    case 's':
      observation = Observation::kSuspension;
      break;
    default:
      return false;
  }
  ++at;
  return true;
}

bool ReadCount(const char*& at, const char* end, std::uint32_t& count) {
  const char* p = at;
  std::uint64_t value = 0;
  for (; p < end && IsDigit(*p) && value <= std::numeric_limits<std::uint32_t>::max(); ++p) {
    value = value * 10 + std::uint64_t(*p - '0');
  }
  if (p == at || value < 1 || value > std::numeric_limits<std::uint32_t>::max()) return false;
  count = static_cast<std::uint32_t>(value);
  at = p;
  return true;
}

bool ReadSeparator(const char*& at, const char* end, char separator) {
  if (at == end || *at != separator) return false;
  ++at;
  return true;
}

// Past the line's end, if it is the next thing.
bool ReadLineEnd(const char*& at, const char* end) {
  if (at < end && *at == '\r') ++at;
  if (at == end) return true;
  if (*at != '\n') return false;
  ++at;
  return true;
}

}  // namespace

bool ReadPlainRow(std::string_view text, std::size_t& position, char separator,
                  PlainColumns columns, analysis::TimedUnits& units) {
  const char* at = text.data() + position;
  const char* const end = text.data() + text.size();
  analysis::TimedUnits read{0, Observation::kFailure, 1};
  if (!ReadPlainDecimal(at, end, read.time) || !(read.time > 0)) return false;
  if (columns != PlainColumns::kTime &&
      !(ReadSeparator(at, end, separator) && ReadState(at, end, read.observation))) {
    return false;
  }
  if (columns == PlainColumns::kTimeStateCount &&
      !(ReadSeparator(at, end, separator) && ReadCount(at, end, read.count))) {
    return false;
  }
  if (!ReadLineEnd(at, end)) return false;
  units = read;
  position = static_cast<std::size_t>(at - text.data());
  return true;
}

}  // namespace fiab::io
