#pragma once

#include <cstdint>
#include <string_view>

namespace fiab {

// How a number read from the keyboard turned out. kInvalid covers text that
// is not a number of the asked kind and whole numbers outside -32768..32767.
enum class ReadStatus { kOk, kInvalid };

struct WholeInput {
  ReadStatus status = ReadStatus::kInvalid;
  std::int16_t value = 0;
};

struct RealInput {
  ReadStatus status = ReadStatus::kInvalid;
  double value = 0.0;
};

// One typed token (no blanks) as a whole number: an optional "+" or "-", then
// decimal digits only, the value within -32768..32767.
WholeInput ParseWhole(std::string_view token);

// One typed token as a real number: an optional sign, digits with at most one
// decimal point ("." or ","), at least one digit, then optionally "e" or "E",
// an optional sign and exponent digits. The value must be finite and not so
// small that it vanishes; "nan", "inf" and hexadecimal forms are refused.
RealInput ParseReal(std::string_view token);

}  // namespace fiab
