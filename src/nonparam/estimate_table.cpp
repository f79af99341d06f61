#include "nonparam/estimate_table.h"

#include <cassert>
#include <string_view>

#include "data/lot_table.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr int kRuleLength = 63;
// Columns where F, R, f and z start.
constexpr int kColumnF = 16;
constexpr int kColumnR = 29;
constexpr int kColumnDensity = 39;
constexpr int kColumnHazard = 53;
constexpr int kProbabilityWidth = 5;
constexpr int kProbabilityDecimals = 4;
constexpr int kDensityWidth = 10;
constexpr std::string_view kUndefined = "nedefinit";

void WriteProbabilityField(TextConsole& console, const std::optional<double>& value) {
  if (value) {
    console.WriteFixed(*value, kProbabilityWidth, kProbabilityDecimals);
  } else {
    console.Write(kUndefined, kProbabilityWidth);
  }
}

void WriteDensityField(TextConsole& console, const std::optional<double>& value) {
  if (value) {
    console.WriteScientific(*value, kDensityWidth);
  } else {
    console.Write(kUndefined, kDensityWidth);
  }
}

// To the column where a field starts. A value before it that ran past that
// column (an F or R of a lot taken as stored, such as -32766.0000) is not
// written over: the field follows it one blank apart.
void MoveToField(TextConsole& console, int column) {
  if (console.CursorColumn() < column) {
    MoveToColumn(console, column);
  } else {
    console.Write(" ");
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

void WriteTableHead(TextConsole& console, std::string_view head) {
  WriteTableHeading(console, head, kRuleLength);
}

void WriteRowEstimates(TextConsole& console, const RowEstimates& row) {
  MoveToField(console, kColumnF);
  WriteProbabilityField(console, row.F);
  MoveToField(console, kColumnR);
  WriteProbabilityField(console, row.R);
  MoveToField(console, kColumnDensity);
  WriteDensityField(console, row.f);
  MoveToField(console, kColumnHazard);
  WriteDensityField(console, row.z);
  console.EndLine();
}

void StoreRowEstimates(CurveSet& curves, int row, const RowEstimates& estimates) {
  assert(estimates.F && estimates.R);
  Store(curves.F, curves.MaxF, row, *estimates.F);
  Store(curves.R, curves.MaxR, row, *estimates.R);
  Store(curves.f, curves.Maxf, row, estimates.f.value_or(0.0));
  Store(curves.z, curves.Maxz, row, estimates.z.value_or(0.0));
}

}  // namespace fiab
