// The program on the headless backend: keys from a script, the screens and
// the events written as files, for tests and for looking at any screen.
//
//   fiabilitate-headless --out DIR [--keys FILE] [--every-key] [--fail-open]
//
// Exit code: the program's own (0 or 1), 3 when the script ran out, 2 when
// the arguments or the script are wrong or DIR cannot be written.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/directory_folder.h"
#include "platform/folder_with_documents.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/run_outputs.h"
#include "platform/headless/run_to_end.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace {

constexpr int kUsageExitCode = 2;
constexpr std::string_view kUsage =
    "usage: fiabilitate-headless --out DIR [--keys FILE] [--every-key] [--fail-open]\n";

struct Arguments {
  std::filesystem::path out_dir;
  std::optional<std::filesystem::path> keys_file;
  bool every_key = false;
  fiab::ScreenOpening screen_opening = fiab::ScreenOpening::kWorks;
};

// The arguments, or nothing after telling on stderr what is wrong.
std::optional<Arguments> ParseArguments(int argc, char** argv) {
  Arguments arguments;
  bool has_out = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--out" && has_value && !has_out) {
      arguments.out_dir = argv[++i];
      has_out = true;
    } else if (argument == "--keys" && has_value && !arguments.keys_file) {
      arguments.keys_file = argv[++i];
    } else if (argument == "--every-key") {
      arguments.every_key = true;
    } else if (argument == "--fail-open") {
      arguments.screen_opening = fiab::ScreenOpening::kFails;
    } else {
      std::cerr << "fiabilitate-headless: unexpected argument '" << argument << "'\n" << kUsage;
      return std::nullopt;
    }
  }
  if (!has_out || arguments.out_dir.empty()) {
    std::cerr << "fiabilitate-headless: --out DIR is required\n" << kUsage;
    return std::nullopt;
  }
  return arguments;
}

// A longer key script is refused: no scripted run needs a million keys, and
// an endless source (/dev/zero, a pipe that never ends) must stop being read.
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

// At most one byte past the limit is read, so that a longer script is known
// to be too long without reading the rest of it.
std::optional<std::string> ReadBounded(std::istream& in, const std::string& source) {
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    std::cerr << "fiabilitate-headless: cannot read " << source << "\n";
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    std::cerr << "fiabilitate-headless: the key script in " << source << " is longer than "
              << kMaxScriptBytes << " bytes\n";
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> ReadScriptText(const Arguments& arguments) {
  if (!arguments.keys_file) return ReadBounded(std::cin, "standard input");
  std::ifstream file(*arguments.keys_file, std::ios::binary);
  if (!file) {
    std::cerr << "fiabilitate-headless: cannot read " << *arguments.keys_file << "\n";
    return std::nullopt;
  }
  return ReadBounded(file, arguments.keys_file->string());
}

// Frame files as the runner names them: the frame's number in four or more
// digits, then ".txt" or ".png".
bool IsFrameFileName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot < 4) return false;
  const std::string_view extension = std::string_view(name).substr(dot);
  if (extension != ".txt" && extension != ".png") return false;
  return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Removes the frame files an earlier run left in `frames`, and nothing else:
// other files and folders there are the user's.
void RemoveOldFrames(const std::filesystem::path& frames, std::error_code& error) {
  std::vector<std::filesystem::path> old_frames;
  for (std::filesystem::directory_iterator entry(frames, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code status_error;
    const bool is_folder =
        entry->symlink_status(status_error).type() == std::filesystem::file_type::directory;
    if (!status_error && !is_folder && IsFrameFileName(entry->path().filename().string())) {
      old_frames.push_back(entry->path());
    }
  }
  for (const std::filesystem::path& frame : old_frames) {
    if (!error) std::filesystem::remove(frame, error);
  }
}

// Creates DIR (and DIR/frames, without the frames of an earlier run, for
// --every-key); false after telling on stderr.
bool PrepareOutDir(const Arguments& arguments) {
  std::error_code error;
  std::filesystem::create_directories(arguments.out_dir, error);
  if (!error && arguments.every_key) {
    std::filesystem::create_directories(arguments.out_dir / "frames", error);
    if (!error) RemoveOldFrames(arguments.out_dir / "frames", error);
  }
  if (error) {
    std::cerr << "fiabilitate-headless: cannot prepare " << arguments.out_dir << ": "
              << error.message() << "\n";
  }
  return !error;
}

int RunHeadless(const Arguments& arguments, std::vector<std::uint8_t> keys) {
  fiab::HeadlessOptions options;
  options.screen_opening = arguments.screen_opening;
  if (arguments.every_key) options.frames_dir = arguments.out_dir / "frames";
  fiab::HeadlessHost host(std::move(keys), options);
  // The program works in its current directory; an unreachable one is an
  // empty folder that takes no files. Documents it does not hold come from
  // the installed ones.
  std::error_code no_directory;
  fiab::DirectoryFolder current(std::filesystem::current_path(no_directory));
  const fiab::DirectoryFolder installed(fiab::InstalledDocumentsPath());
  fiab::FolderWithDocuments folder(current, installed);
  fiab::Machine machine(host, folder);
  const int exit_code = fiab::RunToEnd(host, machine, fiab::RunProgram);
  if (!fiab::WriteRunOutputs(host, arguments.out_dir)) {
    std::cerr << "fiabilitate-headless: cannot write the outputs in " << arguments.out_dir << "\n";
    return kUsageExitCode;
  }
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = ParseArguments(argc, argv);
  if (!arguments) return kUsageExitCode;
  const std::optional<std::string> text = ReadScriptText(*arguments);
  if (!text) return kUsageExitCode;
  fiab::KeyScript script = fiab::ParseKeyScript(*text);
  if (!script.ok()) {
    std::cerr << "fiabilitate-headless: " << script.error << "\n";
    return kUsageExitCode;
  }
  if (!PrepareOutDir(*arguments)) return kUsageExitCode;
  try {
    return RunHeadless(*arguments, std::move(script.codes));
  } catch (const std::exception& error) {
    std::cerr << "fiabilitate-headless: " << error.what() << "\n";
    return kUsageExitCode;
  }
}
