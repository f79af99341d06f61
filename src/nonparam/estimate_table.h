#pragma once

#include <optional>
#include <string_view>

#include "dialogue/report_lines.h"
#include "nonparam/curve_set.h"

namespace fiab {

// The estimates of one table row. A value is empty where it has no meaning:
// F and R past the last component (a loaded lot may record more failures
// than it has components), f at a failure at time 0 or over an interval of
// width 0, z where R is 0.
struct RowEstimates {
  std::optional<double> F;
  std::optional<double> R;
  std::optional<double> f;
  std::optional<double> z;
};

// Clears the four maxima before a run fills the curve set again.
void ResetMaxima(CurveSet& curves);

// The column head, then the rule of 63 hyphens.
ReportLines TableHeadLines(std::string_view head);

// The table row begun in `row` (its first column) with F and R (5:4) at
// columns 16 and 29, f and z (scientific, width 10) at columns 39 and 53. An
// empty value shows "nedefinit" in its field. A field that ran past the next
// one's column is followed one blank apart, never written over.
ReportLine EstimatesRow(LineBuilder row, const RowEstimates& estimates);

// Row `row` of the curve set, raising each maximum only to a strictly
// greater value. F and R must have values; an empty f or z is stored as 0,
// which no maximum takes.
void StoreRowEstimates(CurveSet& curves, int row, const RowEstimates& estimates);

}  // namespace fiab
