/*
 * Finds the critical value for a risk and a number of failures in two steps: the risk picks a
 * column, then the column is read from the table row for n or, past the last row, from the
 * large-sample coefficients. Table and coefficients must therefore keep the same column order.
 */
#include "weibull/critical_values.h"

#include <cassert>
#include <cmath>

namespace fiab {

// Rows n = 1..35; columns risk 0.20, 0.15, 0.10, 0.05, 0.01.
const std::array<CriticalValueRow, 35> CriticalValueTable = {{
    {0, 0, 0, 0, 0},
    {.900, .925, .950, .975, .995},
    {.684, .726, .776, .842, .929},
    {.565, .597, .642, .708, .828},
    {.494, .525, .564, .624, .733},
    {.446, .474, .510, .565, .669},
    {.410, .436, .470, .521, .618},
    {.381, .405, .438, .486, .577},
    {.358, .381, .411, .457, .543},
    {.339, .360, .388, .432, .514},
    {.322, .342, .368, .410, .490},
    {.307, .326, .352, .391, .468},
    {.295, .313, .338, .375, .450},
    {.284, .302, .325, .361, .433},
    {.274, .292, .314, .349, .418},
    {.266, .283, .304, .338, .404},
    {.258, .274, .295, .328, .392},
    {.250, .266, .286, .318, .381},
    {.244, .259, .278, .309, .371},
    {.237, .252, .272, .301, .363},
    {.231, .246, .264, .294, .356},
    {.231, .246, .264, .294, .356},
    {.231, .246, .264, .294, .356},
    {.231, .246, .264, .294, .356},
    {.21, .22, .24, .27, .32},
    {.21, .22, .24, .27, .32},
    {.21, .22, .24, .27, .32},
    {.21, .22, .24, .27, .32},
    {.21, .22, .24, .27, .32},
    {.19, .20, .22, .25, .29},
    {.19, .20, .22, .25, .29},
    {.19, .20, .22, .25, .29},
    {.19, .20, .22, .25, .29},
    {.19, .20, .22, .25, .29},
    {.18, .19, .21, .23, .27},
}};

// Columns risk 0.20, 0.15, 0.10, 0.05, 0.01.
const CriticalValueRow LargeSampleCoefficients = {1.07, 1.14, 1.22, 1.36, 1.63};

namespace {

// Each column serves the band of risks around its own: (0.175, 0.225] for
// 0.20 down to everything at or below 0.025 for 0.01.
int ColumnOfRisk(double risk) {
  // In a build without asserts, a larger risk would simply take column 0.
  assert(risk <= 0.225);
  // The tests run from the highest band down, so each needs only its lower bound. A risk of 0.10
  // fails the first two and passes 0.075, giving column 2; rounding in the caller's value cannot
  // change that.
  if (risk > 0.175) return 0;
  if (risk > 0.125) return 1;
  if (risk > 0.075) return 2;
  if (risk > 0.025) return 3;
  return 4;
}

}  // namespace

double CriticalValue(double risk, int n) {
  assert(n >= 1);
  const auto column = static_cast<std::size_t>(ColumnOfRisk(risk));
  if (n > static_cast<int>(CriticalValueTable.size())) {
    // For n = 36 and risk 0.05 this gives 1.36 / 6, about 0.227.
    return LargeSampleCoefficients[column] / std::sqrt(static_cast<double>(n));
  }
  // Row n sits at index n - 1; n = 0 would turn into a huge index, hence the assert above.
  return CriticalValueTable[static_cast<std::size_t>(n - 1)][column];
}

}  // namespace fiab
