#pragma once

#include <functional>

#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace fiab {

// The exit code of a scripted run whose script ran out.
inline constexpr int kScriptEndedExitCode = 3;

// Runs `program` on the machine until it ends by itself or the script runs
// out, and logs which ("exit CODE" or "script-end"). Returns the program's
// exit code, or kScriptEndedExitCode.
int RunToEnd(HeadlessHost& host, Machine& machine, const std::function<int(Machine&)>& program);

}  // namespace fiab
