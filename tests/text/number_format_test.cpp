#include "text/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace fiab {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One row per case: value, width, decimals, expected text.
struct FixedCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

void PrintTo(const FixedCase& row, std::ostream* out) {
  *out << row.value << " at " << row.width << ":" << row.decimals;
}

class FixedFormat : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedFormat, WritesExpectedText) {
  const FixedCase& row = GetParam();
  EXPECT_EQ(FormatFixed(row.value, row.width, row.decimals), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedFormat,
                         ::testing::Values(
                             // Exact binary ties round away from zero, unlike printf.
                             FixedCase{0.03125, 5, 4, "0.0313"}, FixedCase{0.125, 3, 2, "0.13"},
                             FixedCase{-0.125, 3, 2, "-0.13"}, FixedCase{2.5, 5, 0, "    3"},
                             FixedCase{-2.5, 5, 0, "   -3"}, FixedCase{0.5, 5, 0, "    1"},
                             FixedCase{123456.5, 6, 0, "123457"},
                             // Decimal texts whose binary value lies just below the tie round down.
                             FixedCase{9.9995, 5, 3, "9.999"}, FixedCase{2.675, 6, 2, "  2.67"},
                             FixedCase{1.005, 5, 2, " 1.00"},
                             // Carries that make a new leading digit.
                             FixedCase{9.99951, 5, 3, "10.000"}, FixedCase{99999.5, 5, 0, "100000"},
                             FixedCase{0.99995, 5, 4, "1.0000"},
                             // The report's usual values.
                             FixedCase{0.2, 5, 4, "0.2000"}, FixedCase{0.8, 5, 4, "0.8000"},
                             FixedCase{1.0, 5, 4, "1.0000"}, FixedCase{20.0, 5, 0, "   20"},
                             FixedCase{40.0, 6, 0, "    40"}, FixedCase{0.4, 5, 0, "    0"},
                             // Zero carries no sign; a negative value keeps its "-" even
                             // when it rounds to zero.
                             FixedCase{0.0, 5, 4, "0.0000"}, FixedCase{-0.0, 5, 4, "0.0000"},
                             FixedCase{-0.00004, 5, 4, "-0.0000"}, FixedCase{-0.4, 5, 0, "   -0"},
                             FixedCase{-0.00005, 5, 4, "-0.0001"},
                             // Values below one keep one integer digit; tiny ones round to zero.
                             FixedCase{0.0005, 3, 2, "0.00"}, FixedCase{0.007, 0, 2, "0.01"},
                             FixedCase{1e-300, 5, 4, "0.0000"},
                             // Text longer than the field is written whole; large values exactly.
                             FixedCase{1234567.0, 6, 0, "1234567"},
                             FixedCase{-32768.0, 5, 0, "-32768"},
                             FixedCase{1e23, 6, 0, "99999999999999991611392"},
                             // Not finite: a field of stars, never "nan" or "inf".
                             FixedCase{kNaN, 5, 4, "*****"}, FixedCase{kInfinity, 6, 0, "******"},
                             FixedCase{-kInfinity, 0, 2, "*"}));

// One row per case: value, width, expected text.
struct ScientificCase {
  double value;
  int width;
  const char* expected;
};

void PrintTo(const ScientificCase& row, std::ostream* out) {
  *out << row.value << " at " << row.width;
}

class ScientificFormat : public ::testing::TestWithParam<ScientificCase> {};

TEST_P(ScientificFormat, WritesExpectedText) {
  const ScientificCase& row = GetParam();
  EXPECT_EQ(FormatScientific(row.value, row.width), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScientificFormat,
    ::testing::Values(
        ScientificCase{12.5, 10, " 1.250E+01"}, ScientificCase{0.025, 10, " 2.500E-02"},
        ScientificCase{0.0123, 8, " 1.2E-02"}, ScientificCase{0.0, 10, " 0.000E+00"},
        ScientificCase{-0.0, 10, " 0.000E+00"}, ScientificCase{-0.125, 10, "-1.250E-01"},
        ScientificCase{1.0, 10, " 1.000E+00"},
        // Width 17: eleven significant digits.
        ScientificCase{25.0, 17, " 2.5000000000E+01"},
        ScientificCase{205.0, 17, " 2.0500000000E+02"},
        ScientificCase{1.0 / 3.0, 17, " 3.3333333333E-01"},
        ScientificCase{-500.0 / 3.0, 17, "-1.6666666667E+02"},
        // Ties on the exact value round away from zero.
        ScientificCase{0.0625, 8, " 6.3E-02"}, ScientificCase{-0.0625, 8, "-6.3E-02"},
        ScientificCase{0.00125, 8, " 1.3E-03"},
        // Rounding up to a new digit raises the exponent.
        ScientificCase{9.99995e5, 10, " 1.000E+06"}, ScientificCase{9.9999, 9, " 1.00E+01"},
        ScientificCase{-9.96, 8, "-1.0E+01"},
        // Significant digits are clamped to 2..11; the field pads to the width.
        ScientificCase{12.5, 7, " 1.3E+01"}, ScientificCase{12.5, 0, " 1.3E+01"},
        ScientificCase{12.5, 20, "    1.2500000000E+01"},
        // Exponents of three digits.
        ScientificCase{1e-100, 10, " 1.000E-100"}, ScientificCase{1.5e300, 10, " 1.500E+300"},
        ScientificCase{1e-320, 10, " 1.000E-320"}, ScientificCase{kNaN, 10, "**********"},
        ScientificCase{-kInfinity, 17, "*****************"}));

TEST(IntegerFormat, RightAlignsWithSign) {
  EXPECT_EQ(FormatInteger(0, 0), "0");
  EXPECT_EQ(FormatInteger(-5, 4), "  -5");
  EXPECT_EQ(FormatInteger(7, 2), " 7");
  EXPECT_EQ(FormatInteger(12345, 2), "12345");
  EXPECT_EQ(FormatInteger(-32768, 8), "  -32768");
  EXPECT_EQ(FormatInteger(1208, 8), "    1208");
}

TEST(PadLeft, FillsShortTextOnly) {
  EXPECT_EQ(PadLeft("LOT1", 15), "           LOT1");
  EXPECT_EQ(PadLeft("abc", 2), "abc");
  EXPECT_EQ(PadLeft("", 3), "   ");
  EXPECT_EQ(PadLeft("x", 0), "x");
}

}  // namespace
}  // namespace fiab
