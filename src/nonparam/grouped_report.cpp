#include "nonparam/grouped_report.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "data/lot_table.h"
#include "nonparam/estimate_table.h"
#include "nonparam/grouped_intervals.h"
#include "nonparam/lot_checks.h"
#include "nonparam/quantiles.h"
#include "nonparam/statistics.h"
#include "nonparam/summary_lines.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr std::string_view kHead = " Intervalul     F(t)         R(t)        f(t)           z(t)";
constexpr int kQuantileWidth = 0;
constexpr int kCloseWait_ms = 1000;

RowEstimates EstimatesFor(const TestLot& lot, const IntervalLayout& layout, int interval) {
  const std::int16_t N = lot.ComponentCount;
  const std::int16_t failed = layout.cumulative_failures[interval];
  const double F = EmpiricalF(N, failed, RankEstimate::kPlain);
  const double R = 1.0 - F;
  RowEstimates row;
  row.F = F;
  row.R = R;
  row.f = FailureDensity(N, lot.IntervalFailures[interval], lot.IntervalWidths[interval]);
  // Once every component has failed R is exactly 0, and so is the hazard.
  if (row.f) row.z = R == 0.0 ? 0.0 : *row.f / R;
  return row;
}

void WriteRows(TextConsole& console, const TestLot& lot, const IntervalLayout& layout,
               CurveSet& curves) {
  for (int i = 1; i <= layout.count; ++i) {
    const RowEstimates estimates = EstimatesFor(lot, layout, i);
    console.Write("     ");
    console.WriteInteger(i);
    WriteRowEstimates(console, estimates);
    StoreRowEstimates(curves, i, estimates);
    PauseAfterFullPage(console, i);
  }
  curves.PointCount = static_cast<std::int16_t>(layout.count);
}

void WriteSummary(TextConsole& console, const TestLot& lot, const IntervalLayout& layout) {
  console.EndLines(2);
  const double requested_r = AskRequestedR(console);
  WriteQuantileAnswer(console, GroupedTimeQuantile(requested_r, lot, layout), kQuantileWidth);

  const std::optional<double> mean = GroupedMeanTime(lot, layout);
  console.EndLine();
  WriteSummaryLine(console, " Media timpului de functionare este :", mean);
  console.EndLine();
  WriteSummaryLine(console, " Dispersia timpului de functionare este : ",
                   mean ? GroupedTimeDispersion(lot, layout, *mean) : std::nullopt);
  console.EndLine();
  WriteSummaryLine(console, " Abaterea medie patratica a timpului de functionare este : ",
                   mean ? GroupedTimeStdDeviation(lot, layout, *mean) : std::nullopt);
}

// 200 ends of at most 32767 each fit the chart abscissae.
void StoreIntervalEnds(const IntervalLayout& layout, CurveSet& curves) {
  for (int i = 1; i <= layout.count; ++i) {
    curves.IntervalEnds[i] = static_cast<std::int32_t>(layout.ends[i]);
  }
}

}  // namespace

void GroupedReport(TextConsole& console, const TestLot& lot, CurveSet& curves) {
  ResetMaxima(curves);
  console.ClearScreen();
  WriteTableHead(console, kHead);
  const IntervalLayout layout = LayOutIntervals(lot);
  const LotCheck check = CheckGroupedLot(lot, layout);
  if (check.verdict == LotVerdict::kRefused) {
    WriteRefusal(console, check.reason);
    curves.PointCount = 0;
  } else {
    WriteRows(console, lot, layout, curves);
    WriteSummary(console, lot, layout);
  }
  console.EndLine();
  console.Wait(kCloseWait_ms);
  console.Write(" Pentru continuare apasati ENTER");
  console.EndLine();
  // Whatever followed R on its line goes, then a line ended by Enter is
  // awaited and dropped.
  console.DiscardRestOfLine();
  console.ReadLine();
  StoreIntervalEnds(layout, curves);
}

}  // namespace fiab
