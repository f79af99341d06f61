#include "nonparam/failure_time_report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/lot_table.h"
#include "nonparam/estimate_table.h"
#include "nonparam/lot_checks.h"
#include "nonparam/quantiles.h"
#include "nonparam/statistics.h"
#include "nonparam/summary_lines.h"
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

void WriteRows(TextConsole& console, const TestLot& lot, CurveSet& curves) {
  const int rows = EntriesOf(lot.FailureCount);
  for (int i = 1; i <= rows; ++i) {
    const RowEstimates estimates = EstimatesAt(lot, i);
    console.Write("   ");
    console.WriteInteger(lot.FailureTimes[i]);
    WriteRowEstimates(console, estimates);
    StoreRowEstimates(curves, i, estimates);
    PauseAfterFullPage(console, i);
  }
  curves.PointCount = static_cast<std::int16_t>(rows);
}

// The mean and the spread come from the recorded failures only: entries past
// FailureCount are no failures of this lot. When some components outlived
// the test, a note says how many failures the values rest on.
void WriteSummary(TextConsole& console, const TestLot& lot) {
  console.EndLines(2);
  const double requested_r = AskRequestedR(console);
  console.DiscardRestOfLine();
  WriteQuantileAnswer(console, FailureTimeQuantile(requested_r, lot), kQuantileWidth);

  const int recorded = EntriesOf(lot.FailureCount);
  const std::optional<double> mean = MeanTime(recorded, lot.FailureTimes);
  console.EndLine();
  WriteSummaryLine(console, " Media timpului de functionare este : ", mean);
  console.EndLine();
  WriteSummaryLine(console, " Dispersia timpului de functionare este : ",
                   mean ? TimeDispersion(recorded, lot.FailureTimes, *mean) : std::nullopt);
  console.EndLine();
  WriteSummaryLine(console, " Abaterea medie patratica a timpului de functionare este : ",
                   mean ? TimeStdDeviation(recorded, lot.FailureTimes, *mean) : std::nullopt);
  if (recorded > 0 && recorded < lot.ComponentCount) {
    console.EndLine();
    console.Write(" Valori calculate doar din defectele inregistrate: " + std::to_string(recorded) +
                  " din N=" + std::to_string(lot.ComponentCount) + ".");
    console.EndLine();
  }
}

}  // namespace

void FailureTimeReport(TextConsole& console, const TestLot& lot, CurveSet& curves) {
  console.ClearScreen();
  WriteTableHead(console, kHead);
  ResetMaxima(curves);
  const LotCheck check = CheckFailureTimeLot(lot);
  if (check.verdict == LotVerdict::kRefused) {
    WriteRefusal(console, check.reason);
    curves.PointCount = 0;
  } else {
    WriteRows(console, lot, curves);
    WriteSummary(console, lot);
  }
  console.EndLines(2);
  console.Write(" Apasati o tasta ");
  console.EndLine();
  console.WaitForAnyKey();
}

}  // namespace fiab
