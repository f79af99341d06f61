/*
 * Builds the completion script as one string: fixed shell text with pieces spliced in from the
 * program's and the commands' tables. The generated function scans the words before the cursor for
 * the command's name, then enters that command's block, or the block of the empty name while none
 * is typed. Within a block the arms from ValueArms look at the previous word first, and only when
 * none of them returns are names or files offered.
 */
#include "companion/bash_completion.h"

namespace fiab::companion {
namespace {

// compgen -W splits the list at blanks again, so a word that held a space would be offered as two.
std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// The case arms that complete the value after an option of `options`;
// a value that is neither a choice nor a file gets nothing offered.
std::string ValueArms(const std::vector<Option>& options) {
  std::string arms;
  for (const Option& option : options) {
    switch (option.kind) {
      case ValueKind::kNone:
        // A flag gets no arm, so the word after it is completed like any other.
        break;
      case ValueKind::kChoice:
        // The `return` matters: without it the general list after the `esac` would replace these
        // choices.
        arms += "        " + option.name + ") _fiabilitate_cli_words \"" + Joined(option.choices) +
                "\"; return ;;\n";
        break;
      case ValueKind::kFile:
        arms += "        " + option.name + ") _fiabilitate_cli_files; return ;;\n";
        break;
      case ValueKind::kValue:
        arms += "        " + option.name + ") COMPREPLY=(); return ;;\n";
        break;
    }
  }
  return arms;
}

std::vector<std::string> NamesOf(const std::vector<Option>& options) {
  std::vector<std::string> names;
  for (const Option& option : options) names.push_back(option.name);
  // No table has a row for these two, so they are added here for the program and for each command.
  names.insert(names.end(), {"--help", "-h"});
  return names;
}

}  // namespace

std::string BashCompletion(const Program& program) {
  std::vector<std::string> first_words;
  for (const Command& command : program.commands) first_words.push_back(command.name);
  for (const std::string& name : NamesOf(program.options)) first_words.push_back(name);
  // The program's options that take a value, so their values are not taken
  // for the command's name.
  std::string valued;
  for (const Option& option : program.options) {
    if (option.kind != ValueKind::kNone) valued += (valued.empty() ? "" : "|") + option.name;
  }
  std::string script =
      "# bash completion for fiabilitate-cli (made by fiabilitate-cli --completion bash)\n"
      "_fiabilitate_cli_words() { mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$cur\"); }\n"
      "_fiabilitate_cli_files() {\n"
      "  compopt -o filenames 2>/dev/null\n"
      "  mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
      "}\n"
      "_fiabilitate_cli() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  local last=$((COMP_CWORD - 1))\n"
      "  # --name=value: bash splits the = off as a word of its own.\n"
      "  if [[ $cur == = ]]; then cur=\"\"\n"
      "  elif [[ $prev == = ]]; then last=$((COMP_CWORD - 2)); prev=${COMP_WORDS[last]}; fi\n"
      "  local command=\"\" i\n"
      "  for ((i = 1; i <= last; i++)); do\n"
      "    case ${COMP_WORDS[i]} in\n";
  // This arm must stand before `-*`, which would match the same options without skipping their
  // values. With no such option the pattern would be empty and the script a syntax error, so the
  // arm is left out.
  if (!valued.empty()) script += "      " + valued + ") ((i++)) ;;\n";
  script +=
      "      -*) ;;\n"
      "      *) command=${COMP_WORDS[i]}; break ;;\n"
      "    esac\n"
      "  done\n"
      "  case $command in\n"
      "    \"\")\n"
      "      case $prev in\n" +
      ValueArms(program.options) +
      "      esac\n"
      "      _fiabilitate_cli_words \"" +
      Joined(first_words) + "\" ;;\n";
  // Inside a command's block, a current word that starts with a dash gets option names; otherwise
  // it is taken for an operand and gets file names.
  for (const Command& command : program.commands) {
    script += "    " + command.name +
              ")\n"
              "      case $prev in\n" +
              ValueArms(command.options) +
              "      esac\n"
              "      if [[ $cur == -* ]]; then _fiabilitate_cli_words \"" +
              Joined(NamesOf(command.options)) +
              "\"\n"
              "      else _fiabilitate_cli_files; fi ;;\n";
  }
  script +=
      "  esac\n"
      "}\n"
      "complete -F _fiabilitate_cli fiabilitate-cli\n";
  return script;
}

}  // namespace fiab::companion
