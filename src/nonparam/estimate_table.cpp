#include "nonparam/estimate_table.h"

#include <cassert>
#include <string>
#include <string_view>

namespace fiab {
namespace {

constexpr std::size_t kRuleLength = 63;
// Columns where F, R, f and z start.
constexpr int kColumnF = 16;
constexpr int kColumnR = 29;
constexpr int kColumnDensity = 39;
constexpr int kColumnHazard = 53;
constexpr int kProbabilityWidth = 5;
constexpr int kProbabilityDecimals = 4;
constexpr int kDensityWidth = 10;
constexpr std::string_view kUndefined = "nedefinit";

void WriteProbabilityField(LineBuilder& row, const std::optional<double>& value) {
  if (value) {
    row.WriteFixed(*value, kProbabilityWidth, kProbabilityDecimals);
  } else {
    row.Write(kUndefined, kProbabilityWidth);
  }
}

void WriteDensityField(LineBuilder& row, const std::optional<double>& value) {
  if (value) {
    row.WriteScientific(*value, kDensityWidth);
  } else {
    row.Write(kUndefined, kDensityWidth);
  }
}

void Store(List200<double>& list, double& maximum, int row, double value) {
  list[row] = value;
  if (value > maximum) maximum = value;
}

}  // namespace

void ResetMaxima(CurveSet& curves) {
  curves.MaxF = 0.0;
  curves.MaxR = 0.0;
  curves.Maxf = 0.0;
  curves.Maxz = 0.0;
}

ReportLines TableHeadLines(std::string_view head) {
  return {{std::string(head)}, {std::string(kRuleLength, '-')}};
}

ReportLine EstimatesRow(LineBuilder row, const RowEstimates& estimates) {
  row.MoveToColumn(kColumnF);
  WriteProbabilityField(row, estimates.F);
  row.MoveToColumn(kColumnR);
  WriteProbabilityField(row, estimates.R);
  row.MoveToColumn(kColumnDensity);
  WriteDensityField(row, estimates.f);
  row.MoveToColumn(kColumnHazard);
  WriteDensityField(row, estimates.z);
  return {row.text(), LineCue::kTableRow};
}

void StoreRowEstimates(CurveSet& curves, int row, const RowEstimates& estimates) {
  assert(estimates.F && estimates.R);
  Store(curves.F, curves.MaxF, row, *estimates.F);
  Store(curves.R, curves.MaxR, row, *estimates.R);
  Store(curves.f, curves.Maxf, row, estimates.f.value_or(0.0));
  Store(curves.z, curves.Maxz, row, estimates.z.value_or(0.0));
}

}  // namespace fiab
