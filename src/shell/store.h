#pragma once

#include <cstdint>

#include "data/test_lot.h"
#include "data/weibull_fit.h"
#include "nonparam/curve_set.h"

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
