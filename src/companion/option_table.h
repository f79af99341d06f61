#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/folder.h"

namespace fiab::companion {

// What follows an option's name, as the help, the manual page and the
// shell's completion show it.
enum class ValueKind {
  kNone,    // a flag: nothing follows
  kChoice,  // one of the row's choices
  kFile,    // a file name
  kValue,   // a number or a word the row checks
};

enum class Repeats { kOnce, kRepeatable };
enum class Need { kOptional, kRequired };
// How a command's usage line shows an optional option: counted in
// "[optiuni]", or named there.
enum class Usage { kInOptions, kNamed };

// One option of a command: one row of its table, with its name, the value
// it takes, its line of help and where the value goes. `take` reads and
// checks the value as typed (a flag gets an empty one) and stores it, so
// every refusal names the option and the value; a repeated option's takes
// run in the order given.
struct Option {
  std::string name;  // "--method"
  ValueKind kind = ValueKind::kNone;
  std::string value_name;            // "T", "FISIER"; for a choice its names, "mle|rry|rrx"
  std::vector<std::string> choices;  // for kChoice
  std::string help;                  // one line for a person
  Repeats repeats = Repeats::kOnce;
  Need need = Need::kOptional;
  Usage usage = Usage::kInOptions;
  std::function<Status(std::string_view value)> take;
};

// A word a command needs after its name, in order ("INTRARE").
struct Operand {
  std::string name;
  std::function<void(std::string_view word)> take;
};

// One command: its name, its texts for a person, what it takes and how it
// runs on what its rows took. Its rows store into the command's own
// options, which `run` shares, so a command is built whole by one function
// and used only through its table.
struct Command {
  std::string name;
  std::string summary;      // its line in the program's help
  std::string description;  // the paragraph of its own help, lines of at most 80 characters
  std::vector<Operand> operands;
  std::vector<Option> options;
  // Writes its result to `out` and at most one line for a person to `err`;
  // returns the exit code. Lot files are read from `folder`.
  std::function<int(const Folder& folder, std::ostream& out, std::ostream& err)> run;
};

// The companion's whole command line: the program's own options (besides
// --help) and its commands.
struct Program {
  std::vector<Option> options;
  std::vector<Command> commands;
};

// Where the reading of a line of words stops.
enum class StopAt {
  kEnd,           // every word belongs to the command
  kFirstOperand,  // the program's own options: the first other word names a command
};

// What a line of words held once every value was taken.
struct WordsRead {
  bool help_asked = false;  // --help or -h
  std::size_t next = 0;     // kFirstOperand: the index of the command's name, or the count
};

// Reads `words` against `options` and `operands`: each option by its name
// (`--name value` or `--name=value`; a value never begins with "--"), at most
// once unless it repeats; "--" ends the options. Then, unless help was
// asked, checks that every operand and required option was given and runs
// the takes in the order of the words. A refusal, one line naming the word
// or the value that is wrong, otherwise. `context` names the command in
// the refusals of what is missing.
Result<WordsRead> ReadWords(std::string_view context, std::span<Option> options,
                            std::span<Operand> operands, std::span<const std::string> words,
                            StopAt stop = StopAt::kEnd);

// The option of `options` named `name`, or nullptr.
const Option* FindOption(std::span<const Option> options, std::string_view name);

}  // namespace fiab::companion
