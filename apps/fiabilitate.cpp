// The program in its window.

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/directory_folder.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_host.h"
#include "platform/text_console.h"
#include "shell/program.h"

int main() {
  fiab::SdlHost host;
  // The program works in its current directory; an unreachable one is an
  // empty folder that takes no files.
  std::error_code no_directory;
  fiab::DirectoryFolder folder(std::filesystem::current_path(no_directory));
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
