// The program in its window.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/directory_folder.h"
#include "platform/folder_with_documents.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/sdl/sdl_host.h"
#include "platform/text_console.h"
#include "shell/program.h"

namespace {

constexpr int kBadArgumentsExitCode = 2;
constexpr std::string_view kClassicColoursOption = "--classic-colours";

// The shades the command line asks for, or nothing when it holds anything
// else: the readable shades by default, the old adapter's with the option.
std::optional<fiab::ShadeSet> ShadesOfArguments(int argc, char** argv) {
  fiab::ShadeSet shades = fiab::ShadeSet::kReadable;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != kClassicColoursOption) return std::nullopt;
    shades = fiab::ShadeSet::kClassic;
  }
  return shades;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<fiab::ShadeSet> shades = ShadesOfArguments(argc, argv);
  if (!shades) {
    std::cerr << "Folosire: fiabilitate [" << kClassicColoursOption << "]\n"
              << "  " << kClassicColoursOption
              << "  culorile vechi: rosu deschis si galben pe verde\n";
    return kBadArgumentsExitCode;
  }
  fiab::SdlHost host(*shades);
  // The program works in its current directory; an unreachable one is an
  // empty folder that takes no files. Documents it does not hold come from
  // the installed ones.
  std::error_code no_directory;
  fiab::DirectoryFolder current(std::filesystem::current_path(no_directory));
  const fiab::DirectoryFolder installed(fiab::InstalledDocumentsPath());
  fiab::FolderWithDocuments folder(current, installed);
  fiab::Machine machine(host, folder);
  const int exit_code = fiab::RunProgram(machine);
  // Without a window the error the program wrote to its console shows nowhere
  // else: repeat it on the terminal.
  if (!host.has_display()) {
    for (int row = 1; row <= fiab::TextConsole::kRows; ++row) {
      const std::string text = machine.console.RowText(row);
      if (!text.empty()) std::cerr << text << "\n";
    }
  }
  return exit_code;
}
