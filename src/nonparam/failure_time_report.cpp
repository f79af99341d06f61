#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/key_wait.h"
#include "nonparam/estimate_table.h"
#include "nonparam/quantiles.h"
#include "nonparam/reports.h"
#include "nonparam/statistics.h"
#include "nonparam/summary_lines.h"
#include "text/number_parse.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr std::string_view kHead = "   Momentul       F(t)         R(t)        f(t)           z(t)";
constexpr int kQuantileWidth = 5;

// F = i / (N + 1) is a share of the components only up to the rank N + 1,
// where every component has failed and R is 0. A loaded lot may record more
// failures than components: past that rank F, R and f have no meaning, and z
// has none wherever R is 0.
RowEstimates EstimatesAt(const TestLot& lot, int rank) {
  const std::int16_t N = lot.ComponentCount;
  RowEstimates row;
  if (rank > N + 1) return row;
  const double F = EmpiricalF(N, static_cast<std::int16_t>(rank), RankEstimate::kMeanRank);
  const double R = 1.0 - F;
  row.F = F;
  row.R = R;
  row.f = FailureDensity(N, rank, lot.FailureTimes[rank]);
  if (row.f && R > 0.0) row.z = *row.f / R;
  return row;
}

// Every recorded failure gets its row; the curve set and its charts keep the
// rows whose F has a meaning, which come first.
void AddRows(ReportLines& lines, const TestLot& lot, CurveSet& curves) {
  const int rows = EntriesOf(lot.FailureCount);
  int charted = 0;
  for (int i = 1; i <= rows; ++i) {
    const RowEstimates estimates = EstimatesAt(lot, i);
    LineBuilder row;
    row.Write("   ").WriteInteger(lot.FailureTimes[i]);
    lines.push_back(EstimatesRow(row, estimates));
    if (estimates.F) {
      StoreRowEstimates(curves, i, estimates);
      charted = i;
    }
  }
  curves.PointCount = static_cast<std::int16_t>(charted);
}

// The mean and the spread treat the lot as one failure time per component:
// they take the recorded failures, at most N of them. Entries past
// FailureCount are no failures of this lot, and failures past the N-th
// belong to no component. A note says when the values rest on fewer
// failures than the lot records, or than it has components.
QuantileReply ReplyTo(const TestLot& lot, std::string_view typed_r) {
  const RealInput r = ParseReal(typed_r);
  if (r.status != ReadStatus::kOk) return {};
  QuantileReply reply{CheckVerdict::kAccepted,
                      QuantileAnswerText(FailureTimeQuantile(r.value, lot), kQuantileWidth),
                      {}};
  const int recorded = EntriesOf(lot.FailureCount);
  const int used = std::min(recorded, EntriesOf(lot.ComponentCount));
  const std::optional<double> mean = MeanTime(used, lot.FailureTimes);
  reply.lines = {
      {""},
      SummaryLine(" Media timpului de functionare este : ", mean),
      {""},
      SummaryLine(" Dispersia timpului de functionare este : ",
                  mean ? TimeDispersion(used, lot.FailureTimes, *mean) : std::nullopt),
      {""},
      SummaryLine(" Abaterea medie patratica a timpului de functionare este : ",
                  mean ? TimeStdDeviation(used, lot.FailureTimes, *mean) : std::nullopt),
  };
  if (used > 0 && used < lot.ComponentCount) {
    reply.lines.push_back({""});
    reply.lines.push_back(
        {" Valori calculate doar din defectele inregistrate: " + std::to_string(used) +
         " din N=" + std::to_string(lot.ComponentCount) + "."});
  } else if (used > 0 && used < recorded) {
    reply.lines.push_back({""});
    reply.lines.push_back({" Valori calculate doar din primele " + std::to_string(used) +
                           " defecte inregistrate (N=" + std::to_string(lot.ComponentCount) +
                           ")."});
  }
  return reply;
}

}  // namespace

Report MakeFailureTimeReport(const TestLot& lot, CurveSet& curves) {
  Report report;
  report.lines = TableHeadLines(kHead);
  ResetMaxima(curves);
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
