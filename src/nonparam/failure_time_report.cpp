#include "nonparam/failure_time_report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/key_wait.h"
#include "nonparam/estimate_table.h"
#include "nonparam/lot_checks.h"
#include "nonparam/quantiles.h"
#include "nonparam/statistics.h"
#include "nonparam/summary_lines.h"
#include "platform/number_parse.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr std::string_view kHead = "   Momentul       F(t)         R(t)        f(t)           z(t)";
constexpr int kQuantileWidth = 5;

RowEstimates EstimatesAt(const TestLot& lot, int rank) {
  const std::int16_t N = lot.ComponentCount;
  RowEstimates row;
  row.F = EmpiricalF(N, static_cast<std::int16_t>(rank), RankEstimate::kMeanRank);
  row.R = 1.0 - row.F;
  row.f = FailureDensity(N, rank, lot.FailureTimes[rank]);
  // R > 0 on every row, since rank <= N < N + 1.
  if (row.f) row.z = *row.f / row.R;
  return row;
}

void AddRows(ReportLines& lines, const TestLot& lot, CurveSet& curves) {
  const int rows = EntriesOf(lot.FailureCount);
  for (int i = 1; i <= rows; ++i) {
    const RowEstimates estimates = EstimatesAt(lot, i);
    LineBuilder row;
    row.Write("   ").WriteInteger(lot.FailureTimes[i]);
    lines.push_back(EstimatesRow(row, estimates));
    StoreRowEstimates(curves, i, estimates);
  }
  curves.PointCount = static_cast<std::int16_t>(rows);
}

// The mean and the spread come from the recorded failures only: entries past
// FailureCount are no failures of this lot. When some components outlived
// the test, a note says how many failures the values rest on.
QuantileReply ReplyTo(const TestLot& lot, std::string_view typed_r) {
  const RealInput r = ParseReal(typed_r);
  if (r.status != ReadStatus::kOk) return {};
  QuantileReply reply{CheckVerdict::kAccepted,
                      QuantileAnswerText(FailureTimeQuantile(r.value, lot), kQuantileWidth),
                      {}};
  const int recorded = EntriesOf(lot.FailureCount);
  const std::optional<double> mean = MeanTime(recorded, lot.FailureTimes);
  reply.lines = {
      {""},
      SummaryLine(" Media timpului de functionare este : ", mean),
      {""},
      SummaryLine(" Dispersia timpului de functionare este : ",
                  mean ? TimeDispersion(recorded, lot.FailureTimes, *mean) : std::nullopt),
      {""},
      SummaryLine(" Abaterea medie patratica a timpului de functionare este : ",
                  mean ? TimeStdDeviation(recorded, lot.FailureTimes, *mean) : std::nullopt),
  };
  if (recorded > 0 && recorded < lot.ComponentCount) {
    reply.lines.push_back({""});
    reply.lines.push_back(
        {" Valori calculate doar din defectele inregistrate: " + std::to_string(recorded) +
         " din N=" + std::to_string(lot.ComponentCount) + "."});
  }
  return reply;
}

}  // namespace

Report MakeFailureTimeReport(const TestLot& lot, CurveSet& curves) {
  Report report;
  report.lines = TableHeadLines(kHead);
  ResetMaxima(curves);
  const CheckResult check = CheckFailureTimeLot(lot);
  if (!check.accepted()) {
    const ReportLines refusal = RefusalLines(check.reason);
    report.lines.insert(report.lines.end(), refusal.begin(), refusal.end());
    curves.PointCount = 0;
    return report;
  }
  AddRows(report.lines, lot, curves);
  report.lines.push_back({""});
  report.lines.push_back({""});
  report.reply_to_r = [lot](std::string_view typed_r) { return ReplyTo(lot, typed_r); };
  return report;
}

void FailureTimeReport(TextConsole& console, const TestLot& lot, CurveSet& curves) {
  console.ClearScreen();
  ShowReport(console, MakeFailureTimeReport(lot, curves));
  console.EndLines(2);
  WaitForKeyWithNotice(console);
}

}  // namespace fiab
