/*
 * Turns the tables of commands and options into the help texts. UsageOf builds a command's usage
 * line, which CommandHelp prints whole and ProgramHelp splits after the name to line up its
 * columns. OptionWithValue and HelpOf make the left and right parts that AppendOptionLine sets
 * side by side.
 */
#include "companion/help_texts.h"

#include <algorithm>

#include "companion/message_line.h"

namespace fiab::companion {
namespace {

// The column where an option's help begins.
constexpr std::size_t kHelpColumn = 28;

// Appended piece by piece here: gcc 12 warns wrongly on some chains of +.
void AppendOptionLine(std::string& text, const std::string& left, const std::string& help) {
  const std::size_t width = 2 + left.size();
  text.append("  ").append(left);
  // At least two spaces part the columns. "--json" makes a width of 8 and gets 20 spaces, so its
  // help starts after 28 characters; a left part longer than 24 pushes its help further right.
  text.append(width + 2 <= kHelpColumn ? kHelpColumn - width : 2, ' ').append(help).append("\n");
}

}  // namespace

std::string OptionWithValue(const Option& option) {
  std::string text = option.name;
  if (!option.value_name.empty()) text.append(" ").append(option.value_name);
  return text;
}

std::string HelpOf(const Option& option) {
  std::string help = option.help;
  if (option.repeats == Repeats::kRepeatable) help.append(" (se poate repeta)");
  return help;
}

std::string UsageOf(const Command& command) {
  std::string usage = command.name;
  for (const Operand& operand : command.operands) usage.append(" ").append(operand.name);
  for (const Option& option : command.options) {
    // A required option is shown here whatever its `usage` says. The tests below look at optional
    // ones alone, so no option appears twice.
    if (option.need == Need::kRequired) usage.append(" ").append(OptionWithValue(option));
  }
  const bool some_in_options =
      std::any_of(command.options.begin(), command.options.end(), [](const Option& option) {
        return option.need == Need::kOptional && option.usage == Usage::kInOptions;
      });
  if (some_in_options) usage.append(" [optiuni]");
  for (const Option& option : command.options) {
    if (option.need == Need::kOptional && option.usage == Usage::kNamed) {
      usage.append(" [").append(OptionWithValue(option)).append("]");
    }
  }
  return usage;
}

std::string ProgramHelp(const Program& program) {
  const std::string name(kProgramName);
  std::string text;
  text.append(name).append(": ").append(kProgramTitle).append("\n\n");
  // The widest name must be known before any line is written: the paddings below are unsigned
  // subtractions, which would wrap around for a name longer than `widest`.
  std::size_t widest = 0;
  for (const Command& command : program.commands) widest = std::max(widest, command.name.size());
  for (const Command& command : program.commands) {
    const std::string usage = UsageOf(command);
    text.append("  ").append(name).append(" ").append(command.name);
    // This relies on UsageOf starting with the command's name, which is cut off here because the
    // padded name is already written. Beside a widest name of 6 characters, one of 4 gets 2
    // spaces, and the rest brings its own leading space.
    text.append(widest - command.name.size(), ' ').append(usage.substr(command.name.size()));
    text.append("\n");
  }
  text.append("  ").append(name).append(" --help | COMANDA --help");
  for (const Option& option : program.options) text.append(" | ").append(OptionWithValue(option));
  text.append("\n\nComenzi:\n");
  for (const Command& command : program.commands) {
    // A summary has no leading space of its own, hence the 2 added to the padding.
    text.append("  ").append(command.name).append(widest - command.name.size() + 2, ' ');
    text.append(command.summary).append("\n");
  }
  text += "\nOptiuni:\n";
  AppendOptionLine(text, "--help, -h", std::string(kHelpOptionHelp));
  for (const Option& option : program.options) {
    AppendOptionLine(text, OptionWithValue(option), HelpOf(option));
  }
  text.append("\n").append(kInputNote).append("\n").append(kExitCodesNote).append("\n");
  return text;
}

std::string CommandHelp(const Command& command) {
  std::string text;
  text.append(kProgramName).append(" ").append(UsageOf(command)).append("\n\n");
  text.append(command.description).append("\n\n");
  // Just the command's own options are listed; --help and the program's options are in
  // ProgramHelp.
  for (const Option& option : command.options) {
    AppendOptionLine(text, OptionWithValue(option), HelpOf(option));
  }
  return text;
}

}  // namespace fiab::companion
