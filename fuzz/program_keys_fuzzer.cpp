// Drives the whole program with arbitrary key codes from one of six start
// states, in a folder whose documents may be hostile.
//
// Input: byte 0 picks the start state; byte 1 what stands under the two
// document names (see DocumentKind); every further byte is one key code,
// any of 0 to 255, so extended keys come as 0 and their scan code, as a PC
// keyboard gives them. fuzz/program_keys.dict holds the codes of useful
// keys and answers.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_run.h"

namespace {

// Key scripts from the title screen to each start state: the title, the
// entry dialogue, the load and save dialogues, the two documents.
constexpr std::string_view kStartStates[] = {
    "",
    " <down><enter><down><down><enter>",
    " <down><enter><enter>",
    " <down><enter><down><enter>",
    " <up><enter>",
    " <enter>",
};
constexpr std::size_t kMaxKeys = 20000;

fiab::fuzz::DocumentKind KindOf(int choice) {
  return static_cast<fiab::fuzz::DocumentKind>(choice % fiab::fuzz::kDocumentKinds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  fiab::fuzz::FolderSetup setup;
  setup.theory = KindOf(data[1]);
  setup.help = KindOf(data[1] / fiab::fuzz::kDocumentKinds);
  std::vector<std::uint8_t> keys =
      fiab::fuzz::ScriptCodes(kStartStates[data[0] % std::size(kStartStates)]);
  for (std::size_t i = 2; i < size && keys.size() < kMaxKeys; ++i) keys.push_back(data[i]);
  fiab::fuzz::RunProgramOnKeys(keys, setup);
  return 0;
}
