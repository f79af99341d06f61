#include "nonparam/estimate_table.h"

#include <string>

namespace fiab {
namespace {

constexpr std::size_t kRuleLength = 63;
// Columns where F, R, f and z start.
constexpr int kColumnF = 16;
constexpr int kColumnR = 29;
constexpr int kColumnDensity = 39;
constexpr int kColumnHazard = 53;
constexpr int kDensityWidth = 10;

void WriteDensityField(LineBuilder& row, const std::optional<double>& value) {
  if (value) {
    row.WriteScientific(*value, kDensityWidth);
  } else {
    row.Write("nedefinit", kDensityWidth);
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
  row.MoveToColumn(kColumnF).WriteFixed(estimates.F, 5, 4);
  row.MoveToColumn(kColumnR).WriteFixed(estimates.R, 5, 4);
  row.MoveToColumn(kColumnDensity);
  WriteDensityField(row, estimates.f);
  row.MoveToColumn(kColumnHazard);
  WriteDensityField(row, estimates.z);
  return {row.text(), LineCue::kTableRow};
}

void StoreRowEstimates(CurveSet& curves, int row, const RowEstimates& estimates) {
  Store(curves.F, curves.MaxF, row, estimates.F);
  Store(curves.R, curves.MaxR, row, estimates.R);
  Store(curves.f, curves.Maxf, row, estimates.f.value_or(0.0));
  Store(curves.z, curves.Maxz, row, estimates.z.value_or(0.0));
}

}  // namespace fiab
