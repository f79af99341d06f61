/*
 * Prints the result line first and commits the pending file second, so that a failed print leaves
 * the file uncommitted.
 */
#include "companion/result_line.h"

#include <ostream>

#include "companion/exit_codes.h"

namespace fiab::companion {

int CommitAfterResultLine(io::PendingOutput& output, const std::string& line, std::ostream& out,
                          std::ostream& err) {
  // The flush belongs in the condition: a buffered write can look successful and fail only when
  // flushed.
  if (!(out << line << '\n' << std::flush)) {
    err << "fiabilitate-cli: rezultatul nu a putut fi scris la iesirea standard\n";
    return kExitBadInput;
  }
  if (const Status committed = output.Commit(); !committed) {
    err << "fiabilitate-cli: " << committed.reason() << '\n';
    return kExitBadInput;
  }
  return kExitDone;
}

}  // namespace fiab::companion
