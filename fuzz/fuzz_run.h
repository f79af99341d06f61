#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fiab::fuzz {

// What stands under a document's name in the folder of one run.
enum class DocumentKind {
  kText,       // a document of three pages
  kMissing,    // nothing
  kDirectory,  // a directory
  kFifo,       // a named pipe no one writes to
  kEndless,    // 8 MiB without a line end (a sparse file of zeros)
  kBinary,     // every byte value, line ends and Ctrl-Z among them
  kHuge,       // 6 MiB of short lines, past what the viewer reads
};
inline constexpr int kDocumentKinds = 7;

// The folder one run starts in: the two documents as chosen, a valid lot
// file LOT, a subdirectory SUB, and `extra_files` (name, content).
struct FolderSetup {
  DocumentKind theory = DocumentKind::kText;
  DocumentKind help = DocumentKind::kText;
  std::vector<std::pair<std::string, std::string>> extra_files;
};

// Runs the whole program on the headless backend in a fresh scratch folder
// made as `setup` says, with these key codes until it ends or they run out;
// the folder is removed afterwards. Stops the process (abort) with a
// message when:
// - a file or folder that was there before was changed or removed;
// - a new entry is anything but a data file of exactly 1208 bytes;
// - a number the console shows is not one: "nan", "inf" or a field of "*"
//   (only where no typed key could have echoed it), or a report row whose
//   value does not read as the number format it is written in.
// Returns the console's history and final screen, one row an entry.
std::vector<std::string> RunProgramOnKeys(const std::vector<std::uint8_t>& keys,
                                          const FolderSetup& setup = {});

// The codes of a key script (the headless runner's syntax) written by the
// fuzzer itself.
std::vector<std::uint8_t> ScriptCodes(std::string_view key_script);

// Whether a console row holds a quantile answer: " este" at column 60.
bool IsQuantileAnswerRow(std::string_view row);

// Stops the process with `what` and the console rows.
[[noreturn]] void Fail(std::string_view what, const std::vector<std::string>& console);

}  // namespace fiab::fuzz
