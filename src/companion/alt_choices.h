#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/stress_model.h"
#include "companion/option_values.h"

namespace fiab::companion {

// The names of the life-stress models and of the lives, as --model and
// --life take them.
inline constexpr std::array<Choice<analysis::StressModel>, 4> kStressModelChoices{{
    {"arrhenius", analysis::StressModel::kArrhenius},
    {"eyring", analysis::StressModel::kEyring},
    {"power", analysis::StressModel::kPower},
    {"exponential", analysis::StressModel::kExponential},
}};

inline constexpr std::array<Choice<analysis::AltLife>, 3> kAltLifeChoices{{
    {"weibull", analysis::AltLife::kWeibull},
    {"lognormal", analysis::AltLife::kLognormal},
    {"exponential", analysis::AltLife::kExponential},
}};

// A stress S for --use: a finite real above 0.
inline Result<double> ParseStressOption(std::string_view option, std::string_view text) {
  Result<double> value = ParseRealOption(option, text);
  if (value && !(*value > 0)) {
    return Refusal{std::string(option) + ": \"" + std::string(text) +
                   "\" nu este un stres mai mare decat 0"};
  }
  return value;
}

}  // namespace fiab::companion
