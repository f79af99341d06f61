#pragma once

#include <string>

#include "charts/chart_labels.h"
#include "nonparam/curve_set.h"

namespace fiab {

// One of the four functions of a CurveSet as the chart screens show it: its
// values, its maximum and how that maximum is written.
struct CurveSeries {
  List200<double> CurveSet::*values;
  double CurveSet::*maximum;
  MaximumForm form;
};

inline constexpr CurveSeries kSeriesF{&CurveSet::F, &CurveSet::MaxF, MaximumForm::kFixed};
inline constexpr CurveSeries kSeriesR{&CurveSet::R, &CurveSet::MaxR, MaximumForm::kFixed};
inline constexpr CurveSeries kSeriesf{&CurveSet::f, &CurveSet::Maxf, MaximumForm::kScientific};
inline constexpr CurveSeries kSeriesz{&CurveSet::z, &CurveSet::Maxz, MaximumForm::kScientific};

inline const List200<double>& ValuesOf(const CurveSet& curves, CurveSeries series) {
  return curves.*series.values;
}

inline std::string MaximumTextOf(const CurveSet& curves, CurveSeries series) {
  return MaximumText(curves.*series.maximum, series.form);
}

}  // namespace fiab
