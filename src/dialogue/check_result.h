#pragma once

#include "base/result.h"

namespace fiab {

// The outcome of every check of something typed, loaded or computed.
enum class CheckVerdict { kAccepted, kRefused };

inline CheckVerdict VerdictOf(bool accepted) {
  return accepted ? CheckVerdict::kAccepted : CheckVerdict::kRefused;
}

}  // namespace fiab
