// Loads arbitrary bytes as a data file, then lets the review and the
// computation run on whatever was loaded, answering every question and
// pressing keys through every pause and chart.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_run.h"

namespace {

// Through the menus to the load dialogue, the file's name, then the answer
// to the review's question.
std::string LoadScript(char estimation_answer) {
  std::string script = " <down><enter><enter>FUZZLOT<enter>";
  script += estimation_answer;
  // Pauses, the R prompt (0.5 is a valid answer for every report), the
  // closing Enter and the chart screens; more than any lot needs.
  for (int i = 0; i < 40; ++i) script += "0.5<enter>";
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(fiab::fuzz::FuzzDirectory() / "FUZZLOT", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fiab::fuzz::RunProgramOnKeys(fiab::fuzz::ScriptCodes(LoadScript('p')));
  fiab::fuzz::RunProgramOnKeys(fiab::fuzz::ScriptCodes(LoadScript('n')));
  return 0;
}
