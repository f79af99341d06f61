/*
 * Keeps the percent lines of three kinds of probability paper as constant tables and hands them
 * out as spans. The tables last as long as the program, so a caller may keep a span without
 * copying it.
 */
#include "io/percent_lines.h"

#include <array>

namespace fiab::io {
namespace {

constexpr Labelled A = Labelled::kAlways;
constexpr Labelled S = Labelled::kOnShortAxis;
constexpr Labelled N = Labelled::kNever;

// 60 is never labelled: it would run into 63.2.
constexpr std::array<PercentLine, 24> kWeibull{{
    {0.01, A}, {0.02, S}, {0.05, S}, {0.1, A}, {0.2, S}, {0.5, S},  {1, A},    {2, A},
    {5, A},    {10, A},   {20, A},   {30, A},  {40, S},  {50, A},   {60, N},   {63.2, A},
    {70, S},   {80, S},   {90, A},   {95, S},  {99, A},  {99.5, N}, {99.9, A}, {99.99, A},
}};

// The rows mirror each other about 50, labels included, as 2 and 98 do; a line added on one side
// needs its partner, and the array's size must grow with it.
constexpr std::array<PercentLine, 27> kSymmetric{{
    {0.01, A}, {0.02, S}, {0.05, S}, {0.1, A},   {0.2, S},   {0.5, S},   {1, A},
    {2, S},    {5, A},    {10, A},   {20, A},    {30, A},    {40, S},    {50, A},
    {60, S},   {70, A},   {80, A},   {90, A},    {95, A},    {98, S},    {99, A},
    {99.5, S}, {99.8, S}, {99.9, A}, {99.95, S}, {99.98, S}, {99.99, A},
}};

// The low percents crowd together near 0: only a short axis labels them.
constexpr std::array<PercentLine, 20> kExponential{{
    {0, A},  {1, N},  {2, N},    {5, N},    {10, S},    {20, A},    {30, S},
    {40, A}, {50, S}, {63.2, A}, {70, S},   {80, A},    {90, A},    {95, A},
    {98, S}, {99, A}, {99.5, S}, {99.9, A}, {99.95, N}, {99.99, A},
}};

}  // namespace

std::span<const PercentLine> WeibullPercentLines() { return kWeibull; }
std::span<const PercentLine> SymmetricPercentLines() { return kSymmetric; }
// Only this table starts at 0: -ln(1 - 0) is 0, while the other scales put 0 % at minus infinity.
std::span<const PercentLine> ExponentialPercentLines() { return kExponential; }

}  // namespace fiab::io
