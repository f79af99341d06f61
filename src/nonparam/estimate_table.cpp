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

// To the column where a field starts. A value before it that ran past that
// column (an F or R of a lot taken as stored, such as -32766.0000) is not
// written over: the field follows it one blank apart.
void MoveToField(LineBuilder& row, int column) {
  if (row.column() < column) {
    row.MoveToColumn(column);
  } else {
    row.Write(" ");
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
  MoveToField(row, kColumnF);
  WriteProbabilityField(row, estimates.F);
  MoveToField(row, kColumnR);
  WriteProbabilityField(row, estimates.R);
  MoveToField(row, kColumnDensity);
  WriteDensityField(row, estimates.f);
  MoveToField(row, kColumnHazard);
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
