#pragma once

#include <string>

namespace fiab {

// The outcome of every check of something typed, loaded or computed.
enum class CheckVerdict { kAccepted, kRefused };

// A check's outcome with the console line that says why, for a refusal.
struct CheckResult {
  CheckVerdict verdict = CheckVerdict::kAccepted;
  std::string reason;

  bool accepted() const { return verdict == CheckVerdict::kAccepted; }
  static CheckResult Refused(std::string why) { return {CheckVerdict::kRefused, std::move(why)}; }
};

inline CheckVerdict VerdictOf(bool accepted) {
  return accepted ? CheckVerdict::kAccepted : CheckVerdict::kRefused;
}

}  // namespace fiab
