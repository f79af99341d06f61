/*
 * Turns a finite double into its shortest round-trip text with std::to_chars, whose longest
 * result, 24 characters, fits the 32-character buffer.
 */
#include "io/short_real.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace fiab::io {

std::string FormatShortReal(double value) {
  assert(std::isfinite(value));
  std::array<char, 32> text{};
  const auto [end, status] = std::to_chars(text.data(), text.data() + text.size(), value);
  assert(status == std::errc());
  return std::string(text.data(), end);
}

}  // namespace fiab::io
