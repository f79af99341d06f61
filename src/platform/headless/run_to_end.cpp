/*
 * Calls the program and turns a ScriptEnded thrown out of it into an exit code; other exceptions
 * pass on to the caller.
 */
#include "platform/headless/run_to_end.h"

#include <string>

namespace fiab {

int RunToEnd(HeadlessHost& host, Machine& machine, const std::function<int(Machine&)>& program) {
  try {
    const int exit_code = program(machine);
    host.LogEvent("exit " + std::to_string(exit_code));
    return exit_code;
  } catch (const ScriptEnded&) {
    host.LogEvent("script-end");
    return kScriptEndedExitCode;
  }
}

}  // namespace fiab
