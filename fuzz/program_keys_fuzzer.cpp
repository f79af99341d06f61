// Drives the whole program with an arbitrary key sequence from one of three
// start states: the title screen, the entry dialogue, and the load dialogue
// with a lot file present.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_run.h"

namespace {

// Key scripts from the title screen to each start state.
constexpr std::string_view kStartStates[] = {
    "",
    " <down><enter><down><down><enter>",
    " <down><enter><enter>",
};

// The keys the fuzzer presses, one per input byte. Digits, signs, points and
// blanks make numbers; p, n, i answer the questions; L, O, T name the lot
// file; the rest move through menus, dialogues and pauses. No "a", "f" or
// "*": the console check looks for "nan", "inf" and "***", which must come
// from the program, never from an echo.
constexpr std::string_view kKeyAlphabet = "0123456789-+., eEpPnNiILOT";
constexpr std::uint8_t kSpecialKeys[][2] = {
    {13, 0}, {27, 0}, {8, 0}, {0, 72}, {0, 80}, {0, 75}, {0, 77}, {26, 0}, {0, 0},
};
constexpr std::size_t kMaxKeys = 3000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> keys =
      fiab::fuzz::ScriptCodes(kStartStates[data[0] % std::size(kStartStates)]);
  const std::size_t special_count = std::size(kSpecialKeys);
  for (std::size_t i = 1; i < size && keys.size() < kMaxKeys; ++i) {
    const std::size_t choice = data[i] % (kKeyAlphabet.size() + special_count);
    if (choice < kKeyAlphabet.size()) {
      keys.push_back(static_cast<std::uint8_t>(kKeyAlphabet[choice]));
    } else {
      const std::uint8_t* special = kSpecialKeys[choice - kKeyAlphabet.size()];
      keys.push_back(special[0]);
      // An extended key is two codes; {0, 0} is a lone extended prefix.
      if (special[0] == 0 && special[1] != 0) keys.push_back(special[1]);
    }
  }
  fiab::fuzz::RunProgramOnKeys(keys);
  return 0;
}
