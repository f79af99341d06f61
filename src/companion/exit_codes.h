#pragma once

namespace fiab::companion {

// The companion's exit codes.
inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 2;       // bad usage, or input that cannot be read
inline constexpr int kExitCannotAnalyse = 3;  // data that cannot be analysed as asked

}  // namespace fiab::companion
