/*
 * Builds the table for a lot of grouping intervals, records each row in the curve set, and answers
 * a reliability typed later. One layout feeds the lot check, the rows and the reply, so all three
 * work from the same running totals. A lot that fails the check gets refusal lines, no points and
 * no reply function. The console path shows the report, waits for Enter and only then stores the
 * interval ends.
 */
#include <cstdint>
#include <optional>
#include <string_view>

#include "nonparam/estimate_table.h"
#include "nonparam/grouped_intervals.h"
#include "nonparam/lot_checks.h"
#include "nonparam/quantiles.h"
#include "nonparam/reports.h"
#include "nonparam/statistics.h"
#include "nonparam/summary_lines.h"
#include "text/number_parse.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr std::string_view kHead = " Intervalul     F(t)         R(t)        f(t)           z(t)";
constexpr int kQuantileWidth = 0;
constexpr int kCloseWait_ms = 1000;

// F and R come from the running total, while f uses only this interval's own failures and width.
// For N = 5, widths 10 and 20 and failures 2 and 3, row 1 has F = 0.4, R = 0.6, f = 2 / 10 / 5 =
// 0.04 and z of about 0.067; row 2 has F = 1, R = 0, f = 0.03 and z = 0. A zero width leaves both
// f and z empty. N must not be 0, since EmpiricalF asserts its divisor.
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

void AddRows(ReportLines& lines, const TestLot& lot, const IntervalLayout& layout,
             CurveSet& curves) {
  for (int i = 1; i <= layout.count; ++i) {
    const RowEstimates estimates = EstimatesFor(lot, layout, i);
    LineBuilder row;
    row.Write("     ").WriteInteger(i);
    lines.push_back(EstimatesRow(row, estimates));
    StoreRowEstimates(curves, i, estimates);
  }
  curves.PointCount = static_cast<std::int16_t>(layout.count);
}

QuantileReply ReplyTo(const TestLot& lot, const IntervalLayout& layout, std::string_view typed_r) {
  // Input that does not parse gets a default reply before any statistic is computed.
  const RealInput r = ParseReal(typed_r);
  if (r.status != ReadStatus::kOk) return {};
  // The mean is computed once and feeds both spread lines; without it they are given an empty
  // value too.
  const std::optional<double> mean = GroupedMeanTime(lot, layout);
  return {CheckVerdict::kAccepted,
          QuantileAnswerText(GroupedTimeQuantile(r.value, lot, layout), kQuantileWidth),
          {
              {""},
              SummaryLine(" Media timpului de functionare este :", mean),
              {""},
              SummaryLine(" Dispersia timpului de functionare este : ",
                          mean ? GroupedTimeDispersion(lot, layout, *mean) : std::nullopt),
              {""},
              SummaryLine(" Abaterea medie patratica a timpului de functionare este : ",
                          mean ? GroupedTimeStdDeviation(lot, layout, *mean) : std::nullopt),
          }};
}

// 200 ends of at most 32767 each fit the chart abscissae.
void StoreIntervalEnds(const IntervalLayout& layout, CurveSet& curves) {
  for (int i = 1; i <= layout.count; ++i) {
    // The largest end is 200 * 32767 = 6553400, so narrowing to 32 bits keeps the value.
    curves.IntervalEnds[i] = static_cast<std::int32_t>(layout.ends[i]);
  }
}

}  // namespace

Report MakeGroupedReport(const TestLot& lot, CurveSet& curves) {
  // Reset before the check, so that a refused lot does not leave an earlier lot's maxima in the
  // curve set.
  ResetMaxima(curves);
  Report report;
  report.lines = TableHeadLines(kHead);
  const IntervalLayout layout = LayOutIntervals(lot);
  const Status check = CheckGroupedLot(lot, layout);
  // This check has to come before AddRows, whose rows divide by N.
  if (!check.has_value()) {
    const ReportLines refusal = RefusalLines(check.reason());
    report.lines.insert(report.lines.end(), refusal.begin(), refusal.end());
    curves.PointCount = 0;
  } else {
    AddRows(report.lines, lot, layout, curves);
    report.lines.push_back({""});
    report.lines.push_back({""});
    // Both captures are copies: the layout is a local, and the reply is called after this function
    // has returned.
    report.reply_to_r = [lot, layout](std::string_view typed_r) {
      return ReplyTo(lot, layout, typed_r);
    };
  }
  return report;
}

void GroupedReport(TextConsole& console, const TestLot& lot, CurveSet& curves) {
  console.ClearScreen();
  ShowReport(console, MakeGroupedReport(lot, curves));
  console.EndLine();
  console.Wait(kCloseWait_ms);
  console.Write(" Pentru continuare apasati ENTER");
  console.EndLine();
  // A line ended by Enter is awaited and dropped.
  console.DiscardRestOfLine();
  console.ReadLine();
  // The report's layout is out of reach inside its reply function, so it is laid out again from
  // the same lot. This also runs for a refused lot.
  StoreIntervalEnds(LayOutIntervals(lot), curves);
}

}  // namespace fiab
