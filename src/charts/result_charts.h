#pragma once

#include "data/test_lot.h"
#include "data/weibull_fit.h"
#include "nonparam/curve_set.h"
#include "platform/machine.h"

namespace fiab {

// The chart screens that close every computation. Each is entered with the
// text console active, opens its graphics screen, shows its pictures one key
// press each and closes the graphics screen again.

// After the grouped-interval report: the four bar charts of F, R, f and z
// over the interval ends, on the 320x200 screen.
void ShowIntervalCharts(Machine& machine, const CurveSet& curves);

// After the failure-time report: the four line charts on the 640x200
// screen, then on the 320x200 screen F and R on one scale, f alone and z
// alone.
void ShowFailureTimeCharts(Machine& machine, const CurveSet& curves, const TestLot& lot);

// After an accepted Weibull fit: the fitted distribution against the
// empirical one, on the 320x200 screen.
void ShowWeibullChart(Machine& machine, const WeibullFit& fit, const TestLot& lot);

// The top row of the F chart on the F and R screen, where F shares the R
// chart's 145 pixels per unit of MaxR: 160 - Round(145 * MaxF / MaxR), kept
// between 15 and 160. With MaxR = 0 it is 15 for a positive MaxF, else 160.
int SharedScaleFTop(double MaxF, double MaxR);

}  // namespace fiab
