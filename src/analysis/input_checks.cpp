/*
 * Tests the numbers handed to the analysis and turns the first unacceptable one into a one-line
 * Romanian refusal; an empty Status means accepted. The scalar checks hold the range rules and the
 * wording. The sample and plot-point checks first scan in parallel for the lowest bad index, then
 * run the scalar checks on that element alone, so message text is built only for a refusal.
 */
#include "analysis/input_checks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

// A value as the message shows it: shortest round-trip digits, or in words.
std::string Shown(double value) {
  if (std::isnan(value)) return "nedefinit (NaN)";
  if (std::isinf(value)) return value > 0 ? "infinit" : "minus infinit";
  // The shortest round-trip form of a double takes at most 24 characters, so to_chars cannot run
  // out of room here.
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, written.ptr);
}

Status Refused(std::string_view name, const std::string& shown, std::string_view must_be) {
  std::string line =
      std::string(name) + " este " + shown + ", dar trebuie sa fie " + std::string(must_be) + ".";
  // Names are passed in lower case and capitalised here; the unsigned char cast is needed because
  // toupper is undefined for negative char values.
  line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
  return Refusal{line};
}

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The first index in [0, size) where bad(i) holds, or kNone; found block
// by block on the threads.
template <typename Bad>
std::size_t FirstBad(std::size_t size, Bad bad) {
  // A block without a bad index yields kNone, the largest size_t, so the minimum ignores it:
  // blocks returning kNone and 7 give 7, whichever finishes first.
  return ReduceBlocks(
      size, kNone,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
          if (bad(i)) return i;
        }
        return kNone;
      },
      [](std::size_t& first, std::size_t found) { first = std::min(first, found); });
}

std::string GroupName(std::string_view what, std::size_t index) {
  return std::string(what) + " grupului " + std::to_string(index + 1) + " de unitati";
}

Status CheckCount(std::size_t index, std::uint32_t count) {
  if (count >= 1) return {};
  // The count is unsigned, so the refused value can only be 0.
  return Refused("numarul de unitati al grupului " + std::to_string(index + 1), "0", "cel putin 1");
}

}  // namespace

Status CheckPositiveFinite(std::string_view name, double value) {
  if (value > 0 && std::isfinite(value)) return {};
  return Refused(name, Shown(value), "un numar finit mai mare ca 0");
}

Status CheckNonNegativeFinite(std::string_view name, double value) {
  if (value >= 0 && std::isfinite(value)) return {};
  return Refused(name, Shown(value), "un numar finit, cel putin 0");
}

Status CheckOpenUnitInterval(std::string_view name, double value) {
  // NaN and the infinities fail these comparisons, so no separate finiteness test is needed.
  if (value > 0 && value < 1) return {};
  return Refused(name, Shown(value), "strict intre 0 si 1");
}

Status CheckConfidence(double confidence) {
  return CheckOpenUnitInterval("nivelul de incredere", confidence);
}

Status CheckSample(const Sample& sample) {
  const TimedList& timed = sample.timed;
  if (const std::size_t i = FirstBad(
          timed.size(),
          [&](std::size_t k) {
            // This condition must match the two checks below, which word the refusal for the index
            // it finds.
            return !(timed[k].time > 0 && std::isfinite(timed[k].time)) || timed[k].count < 1;
          });
      i != kNone) {
    if (Status time = CheckPositiveFinite(GroupName("timpul", i), timed[i].time); !time) {
      return time;
    }
    // The time passed, so the count is what made this group bad.
    return CheckCount(i, timed[i].count);
  }
  const IntervalList& intervals = sample.intervals;
  // Intervals are numbered on from the timed groups: after 3 timed groups, the first interval is
  // group 4.
  const std::size_t offset = timed.size();
  for (std::size_t k = 0; k < intervals.size(); ++k) {
    const IntervalUnits& units = intervals[k];
    if (Status start =
            CheckNonNegativeFinite(GroupName("inceputul intervalului", offset + k), units.start);
        !start) {
      return start;
    }
    if (Status end =
            CheckPositiveFinite(GroupName("sfarsitul intervalului", offset + k), units.end);
        !end) {
      return end;
    }
    // Equal ends are refused too, as an interval from 5 to 5 has no width.
    if (!(units.end > units.start)) {
      return Refused(GroupName("sfarsitul intervalului", offset + k), Shown(units.end),
                     "mai mare decat inceputul lui, " + Shown(units.start));
    }
    if (Status count = CheckCount(offset + k, units.count); !count) return count;
  }
  return {};
}

Status CheckPlotPoints(std::span<const PlotPoint> points) {
  const std::size_t i = FirstBad(points.size(), [&](std::size_t k) {
    return !(points[k].t > 0 && std::isfinite(points[k].t)) ||
           !(points[k].F > 0 && points[k].F < 1);
  });
  if (i == kNone) return {};
  const std::string place = " punctului " + std::to_string(i + 1) + " din grafic";
  if (Status t = CheckPositiveFinite("timpul" + place, points[i].t); !t) return t;
  // With t accepted, F is the value that stopped the scan.
  return CheckOpenUnitInterval("F al" + place, points[i].F);
}

}  // namespace fiab::analysis
