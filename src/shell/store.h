#pragma once

#include <cstdint>

#include "data/test_lot.h"
#include "nonparam/curve_set.h"
#include "weibull/weibull_fit.h"

namespace fiab {

// The program-wide store, alive for the whole run and never cleared.
struct Store {
  TestLot test_lot;
  CurveSet curve_set;
  WeibullFit weibull_fit;
  std::int16_t MainMenuPosition = 1;  // "HELP"
  std::int16_t RunMenuPosition = 0;   // "Incarca"
};

}  // namespace fiab
