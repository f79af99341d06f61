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

// Whether the program's own --help came before the command's name.
enum class Asked { kRun, kHelp };

// The command named by the first of `words`, on the rest.
int RunCommand(std::vector<Command>& commands, std::span<const std::string> words,
               std::ostream& out, std::ostream& err, Asked asked) {
  const std::string& name = words.front();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&name](const Command& known) { return known.name == name; });
  if (command == commands.end()) return Refuse(err, "optiune sau argument necunoscut: " + name);
  if (asked == Asked::kHelp && words.size() > 1) {
    return Refuse(err, "optiune sau argument necunoscut: " + words[1]);
  }
  if (asked == Asked::kHelp) {
    out << CommandHelp(*command);
    return kExitDone;
  }
  const Result<WordsRead> read =
      ReadWords(command->name, command->options, command->operands, words.subspan(1));
  if (!read) return Refuse(err, read.reason());
  if (read->help_asked) {
    out << CommandHelp(*command);
    return kExitDone;
  }
  // Lot files are read as the program reads them, from the folder of the
  // current directory; an unreachable one is an empty folder.
  std::error_code no_directory;
  const DirectoryFolder folder(std::filesystem::current_path(no_directory));
  // The command's line for a person is kept until it ends, then written as
  // one line.
  std::ostringstream said;
  const int exit_code = command->run(folder, out, said);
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
  const bool more_words = read->next < words.size();
  // `--help COMMAND` is the command's help; anything else asked of the
  // program stands alone on the line.
  if (read->help_asked && ask == ProgramAsk::kCommand && more_words) {
    return RunCommand(program.commands, words.subspan(read->next), out, err, Asked::kHelp);
  }
  if ((read->help_asked || ask != ProgramAsk::kCommand) && more_words) {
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
  if (!more_words) {
    return Refuse(err, "lipseste comanda (fiabilitate-cli --help arata comenzile)");
  }
  return RunCommand(program.commands, words.subspan(read->next), out, err, Asked::kRun);
}

}  // namespace fiab::companion
