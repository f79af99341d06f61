#include "companion/companion_program.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "companion/bash_completion.h"
#include "companion/command_lines.h"
#include "companion/exit_codes.h"
#include "companion/help_texts.h"
#include "companion/manual_page.h"
#include "companion/message_line.h"
#include "companion/option_rows.h"
#include "platform/directory_folder.h"

namespace fiab::companion {
namespace {

// What the program's own options ask for instead of a command.
enum class ProgramAsk { kCommand, kVersion, kManualPage, kCompletion };

enum class Shell { kBash };
constexpr std::array<Choice<Shell>, 1> kShells{{{"bash", Shell::kBash}}};

int Refuse(std::ostream& err, const std::string& message) {
  WriteMessageLine(err, message);
  return kExitBadInput;
}

int RunCommand(Command& command, std::span<const std::string> words, std::ostream& out,
               std::ostream& err) {
  const Result<WordsRead> read = ReadWords(command.name, command.options, command.operands, words);
  if (!read) return Refuse(err, read.reason());
  if (read->help_asked) {
    out << CommandHelp(command);
    return kExitDone;
  }
  // Lot files are read as the program reads them, from the folder of the
  // current directory; an unreachable one is an empty folder.
  std::error_code no_directory;
  const DirectoryFolder folder(std::filesystem::current_path(no_directory));
  // The command's line for a person is kept until it ends, then written as
  // one line.
  std::ostringstream said;
  const int exit_code = command.run(folder, out, said);
  if (!said.str().empty()) WriteMessageLine(err, said.str());
  return exit_code;
}

}  // namespace

int RunCompanion(std::span<const std::string> words, std::ostream& out, std::ostream& err) {
  ProgramAsk ask = ProgramAsk::kCommand;
  std::optional<Shell> shell;
  Program program;
  program.options = {
      FlagRow("--version", ask, ProgramAsk::kVersion, "versiunea"),
      ChoiceRow("--completion", kShells, shell, "completarea comenzilor si optiunilor in bash"),
      FlagRow("--man", ask, ProgramAsk::kManualPage, "pagina de manual (roff), de citit cu man -l"),
  };
  program.commands = CompanionCommands();
  const Result<WordsRead> read = ReadWords("", program.options, {}, words, StopAt::kFirstOperand);
  if (!read) return Refuse(err, read.reason());
  if (shell) ask = ProgramAsk::kCompletion;
  const bool program_asked = read->help_asked || ask != ProgramAsk::kCommand;
  if (program_asked && read->next < words.size()) {
    return Refuse(err, "optiune sau argument necunoscut: " + words[read->next]);
  }
  if (read->help_asked) {
    out << ProgramHelp(program);
    return kExitDone;
  }
  switch (ask) {
    case ProgramAsk::kVersion:
      out << kVersion << '\n';
      return kExitDone;
    case ProgramAsk::kManualPage:
      out << ManualPage(program);
      return kExitDone;
    case ProgramAsk::kCompletion:
      out << BashCompletion(program);
      return kExitDone;
    case ProgramAsk::kCommand:
      break;
  }
  if (read->next == words.size()) {
    return Refuse(err, "lipseste comanda (fiabilitate-cli --help arata comenzile)");
  }
  const std::string& name = words[read->next];
  const auto command = std::find_if(program.commands.begin(), program.commands.end(),
                                    [&name](const Command& known) { return known.name == name; });
  if (command == program.commands.end()) {
    return Refuse(err, "optiune sau argument necunoscut: " + name);
  }
  return RunCommand(*command, words.subspan(read->next + 1), out, err);
}

}  // namespace fiab::companion
