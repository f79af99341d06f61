// The command-line companion: its command line is read and run by the
// companion library; here only what belongs to the process.
#include <malloc.h>

#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "companion/companion_program.h"
#include "companion/exit_codes.h"
#include "companion/message_line.h"

int main(int argc, char** argv) {
  using namespace fiab::companion;
  // A large analysis makes and frees lists of many megabytes in turn. Kept
  // in the heap instead of given back to the system, a freed list's memory
  // serves the next one at once, without a page fault for each of its pages.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // A reader that closed the pipe (`| head`) makes writes fail with EPIPE
  // instead of ending the process unannounced: it takes the path of any
  // result that cannot be written.
  std::signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit (ulimit -f) a write fails with EFBIG and is
  // reported like any write error, instead of the process being ended by
  // SIGXFSZ with nothing said and its temporary left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  int exit_code = kExitDone;
  try {
    exit_code = RunCompanion(words, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    WriteMessageLine(std::cerr, "memoria nu ajunge pentru aceste date");
    return kExitCannotAnalyse;
  }
  // A result that could not be written (a full disk, a closed pipe) is not
  // a success.
  if (exit_code == kExitDone && !std::cout.flush()) {
    WriteMessageLine(std::cerr, "rezultatul nu a putut fi scris la iesirea standard");
    return kExitBadInput;
  }
  return exit_code;
}
