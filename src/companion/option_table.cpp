/*
 * Sorts a line of words into options and operands and hands their values to the rows that store
 * them. ReadWords goes over the words once, checking their form and collecting values, then checks
 * that nothing needed is missing, and only then runs the takes. A refusal in the first two stages
 * therefore leaves nothing stored, while a refusal from a take comes after the takes before it
 * have already run.
 */
#include "companion/option_table.h"

#include <algorithm>
#include <map>

namespace fiab::companion {
namespace {

// One option as it was given, before its value is taken.
struct GivenOption {
  // Points into the caller's `options` span, so it is valid only while ReadWords runs.
  Option* option;
  std::string value;
};

Refusal UnknownWord(std::string_view word) {
  return Refusal{"optiune sau argument necunoscut: " + std::string(word)};
}

bool IsHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }

// A word in the place of an option: "-" alone is standard input, an operand.
bool IsOptionWord(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

// "IN si OUT", "A, B si C".
std::string JoinedNames(std::span<const Operand> operands) {
  std::string joined;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (i > 0) joined += i + 1 == operands.size() ? " si " : ", ";
    joined += operands[i].name;
  }
  return joined;
}

}  // namespace

const Option* FindOption(std::span<const Option> options, std::string_view name) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [name](const Option& option) { return option.name == name; });
  return found == options.end() ? nullptr : &*found;
}

Result<WordsRead> ReadWords(std::string_view context, std::span<Option> options,
                            std::span<Operand> operands, std::span<const std::string> words,
                            StopAt stop) {
  WordsRead read;
  // Stays at the count when no operand stops the loop, which tells a kFirstOperand caller that no
  // command was named.
  read.next = words.size();
  std::vector<GivenOption> given;
  std::map<const Option*, int> times_given;
  std::vector<std::string_view> operand_words;
  bool options_ended = false;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string_view word = words[at];
    if (!options_ended && word == "--") {
      options_ended = true;
      continue;
    }
    if (options_ended || !IsOptionWord(word)) {
      if (stop == StopAt::kFirstOperand) {
        read.next = at;
        break;
      }
      if (operand_words.size() == operands.size()) return UnknownWord(word);
      operand_words.push_back(word);
      continue;
    }
    // Help does not end the loop: an unknown word after it is still refused.
    if (IsHelpWord(word)) {
      read.help_asked = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const Option* known = name.starts_with("--") ? FindOption(options, name) : nullptr;
    if (known == nullptr) return UnknownWord(word);
    // FindOption gives a const row, so its index leads back to the caller's mutable one.
    Option* option = &options[static_cast<std::size_t>(known - options.data())];
    if (++times_given[option] > 1 && option->repeats == Repeats::kOnce) {
      return Refusal{option->name + ": optiunea se da o singura data"};
    }
    if (option->kind == ValueKind::kNone) {
      if (equals != std::string_view::npos) {
        return Refusal{option->name + ": optiunea nu primeste o valoare"};
      }
      given.push_back({option, ""});
    } else if (equals != std::string_view::npos) {
      // Cut at the first '=': "--name=a=b" gives "a=b", and "--name=" gives an empty value.
      given.push_back({option, std::string(word.substr(equals + 1))});
    } else if (at + 1 < words.size() && !words[at + 1].starts_with("--")) {
      // Only "--" bars a following word from being a value, so "-5" is taken. The increment keeps
      // the loop from reading it again as a word of its own.
      given.push_back({option, words[++at]});
    } else {
      return Refusal{option->name + ": lipseste valoarea optiunii"};
    }
  }
  if (read.help_asked) return read;
  if (operand_words.size() < operands.size()) {
    return Refusal{std::string(context) + (operands.size() == 1 ? ": lipseste " : ": lipsesc ") +
                   JoinedNames(operands)};
  }
  for (const Option& option : options) {
    if (option.need == Need::kRequired && !times_given.contains(&option)) {
      return Refusal{std::string(context) + ": lipseste " + option.name + " " + option.value_name};
    }
  }
  for (const GivenOption& option : given) {
    if (const Status taken = option.option->take(option.value); !taken) return taken.refusal();
  }
  // Operand takes cannot refuse, so they run last. The counts are equal here: the loop refuses a
  // surplus and the check above a shortage.
  for (std::size_t i = 0; i < operand_words.size(); ++i) operands[i].take(operand_words[i]);
  return read;
}

}  // namespace fiab::companion
