/*
 * Runs the companion's command-line reader on a made-up command with two operands and four
 * options, one row of words per test. The test builds the option and operand tables over a local
 * Taken, passes them to ReadWords with the row's words, then compares either the refusal text or
 * the values that arrived in Taken. Refusals are matched whole, so rewording a message means
 * changing its row here.
 */
#include "companion/option_table.h"

#include <gtest/gtest.h>

#include "companion/option_rows.h"

namespace fiab::companion {
namespace {

// A small command's options, as its rows took them.
struct Taken {
  std::string in;
  std::string out;
  std::optional<double> time;
  // Same default as Line::levels, so a row without --level expects it untouched. The first --level
  // drops the 0.5 and the next one is appended: 0.9 then 0.1 leaves {0.9, 0.1}.
  std::vector<double> levels{0.5};
  bool force = false;
  std::string file;
};

// operands_taken and levels count only for a row that reads, as a refusal ends the test before
// they are compared. The name becomes the test's suffix, so it must be unique and made of letters,
// digits and underscores.
struct Line {
  const char* name;
  std::vector<std::string> words;
  std::string refusal;  // empty: read
  std::vector<std::string> operands_taken = {};
  std::vector<double> levels = {0.5};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Line's namespace.
void PrintTo(const Line& c, std::ostream* os) { *os << c.name; }

class ReadWordsOf : public ::testing::TestWithParam<Line> {};

TEST_P(ReadWordsOf, ASmallCommand) {
  const Line& c = GetParam();
  Taken taken;
  std::vector<Option> options{
      Required(FileRow("--file", "F", taken.file, "")),
      ValueRow("--time", "T", taken.time, ParseTimeOption, ""),
      ValueRow("--level", "C", taken.levels, RealBetween(0, 1), ""),
      FlagRow("--force", taken.force, true, ""),
  };
  std::vector<Operand> operands{FileOperand("IN", taken.in), FileOperand("OUT", taken.out)};
  const Result<WordsRead> read = ReadWords("cmd", options, operands, c.words);
  if (!c.refusal.empty()) {
    EXPECT_EQ(read.reason(), c.refusal);
    return;
  }
  ASSERT_TRUE(read.has_value()) << read.reason();
  // Both are empty after -h: its row reads although --time got "x" and IN, OUT and --file are
  // missing.
  EXPECT_EQ((std::vector<std::string>{taken.in, taken.out}), c.operands_taken);
  EXPECT_EQ(taken.levels, c.levels);
}

// A word after an option that needs a value may be "-" or "-5": in the row with both, --file takes
// the first "-", IN the second, and "-5" is refused as a time, not as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Words, ReadWordsOf,
    ::testing::Values(
        Line{"value_after_the_name", {"a", "--file", "f", "b"}, "", {"a", "b"}},
        Line{"value_after_equals", {"--file=f", "a", "b", "--time=3"}, "", {"a", "b"}},
        Line{"negative_number_and_dash_are_values",
             {"--file", "-", "-", "b", "--time", "-5"},
             "--time: \"-5\" nu este un timp mai mare decat 0"},
        Line{"double_dash_ends_the_options",
             {"--file", "f", "--", "--force", "-x"},
             "",
             {"--force", "-x"}},
        Line{"repeats_replace_the_default_in_order",
             {"--level", "0.9", "a", "b", "--file", "f", "--level=0.1"},
             "",
             {"a", "b"},
             {0.9, 0.1}},
        Line{"an_option_is_no_value",
             {"a", "b", "--file", "--force"},
             "--file: lipseste valoarea optiunii"},
        Line{
            "value_missing_at_the_end", {"a", "b", "--file"}, "--file: lipseste valoarea optiunii"},
        Line{"a_flag_takes_no_value",
             {"a", "b", "--file", "f", "--force=yes"},
             "--force: optiunea nu primeste o valoare"},
        Line{"once_only",
             {"a", "b", "--file", "f", "--file", "g"},
             "--file: optiunea se da o singura data"},
        Line{"unknown_long", {"a", "b", "--files=f"}, "optiune sau argument necunoscut: --files=f"},
        Line{"unknown_short", {"-f", "x"}, "optiune sau argument necunoscut: -f"},
        Line{"one_operand_too_many", {"a", "b", "c"}, "optiune sau argument necunoscut: c"},
        Line{"operands_missing", {"a", "--file", "f"}, "cmd: lipsesc IN si OUT"},
        Line{"required_missing", {"a", "b"}, "cmd: lipseste --file F"},
        Line{"values_checked_in_the_order_given",
             {"--level", "2", "--time", "x", "a", "b", "--file=f"},
             "--level: \"2\" nu este strict intre 0 si 1"},
        Line{"help_needs_nothing_else", {"--time", "x", "-h"}, "", {"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::companion
