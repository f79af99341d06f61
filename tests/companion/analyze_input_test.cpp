/*
 * Runs the command line's analyze on six ways of handing it data and checks what the JSON reports
 * about the input and the unit counts. Each case is a row of the table at the end: its arguments
 * and standard input go into one shared test body, which writes the same four files to a new
 * folder, runs the command once and compares the result with the row's expected values. The fitted
 * parameters are not looked at here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "companion/cli_run.h"
#include "support/lot_builders.h"

namespace fiab::testing {
namespace {

// What analyze --json says of its input and its units, for one way of
// giving it the data.
struct InputCase {
  const char* name;
  // Placed between "analyze" and "--json", so the data file's name, or "-" for standard input,
  // comes first and its options follow.
  std::vector<std::string> args;
  std::string stdin_text;
  // Compared as a whole, so a missing or an additional key fails the case; a nullptr value means
  // the key must be present and null.
  nlohmann::json input;  // the "input" object
  // Filled by position in the table, so their order matters. In each row units is failures plus
  // suspensions, and interval-censored units count among the failures.
  int units, failures, suspensions, interval_censored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InputCase; failure messages then show the case's name.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class AnalyzeReadsItsInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(AnalyzeReadsItsInput, AndSaysHowItWasRead) {
  const InputCase& c = GetParam();
  CliFolder folder;
  // Six units with four failures leave two survivors, whose suspension time has to come from the
  // last failure, 50, or from --test-end.
  folder.WriteLot("LOTF", FailureTimeLot(6, {10, 20, 35, 50}));
  // Two failures in the first interval and three in the second give 5 interval-censored units of
  // 10; the two widths of 100 put the last end at 200.
  folder.WriteLot("LOTG", GroupedLot(10, {{2, 100}, {3, 100}}));
  // Semicolons separate the columns, which leaves the comma free as the decimal sign in 25,5. The
  // three rows stand for 2 + 1 + 1 = 4 units, 3 of them failed.
  folder.Write("data.txt", "time;state;count\n10;F;2\n25,5;S;1\n30;F;1\n");
  // The name has no ending to tell the format by, so its case passes --format csv.
  folder.Write("DATA", "time\n4\n8\n");
  std::vector<std::string> args{"analyze"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  args.push_back("--json");
  const CliRun run = folder.Run(args, c.stdin_text);
  // Stops the case here, with the command's error text, before the output is parsed as JSON.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json result = nlohmann::json::parse(run.out);
  EXPECT_EQ(result["input"], c.input);
  EXPECT_EQ(result["units"], c.units);
  EXPECT_EQ(result["failures"], c.failures);
  EXPECT_EQ(result["suspensions"], c.suspensions);
  EXPECT_EQ(result["interval_censored"], c.interval_censored);
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores. The nested braces of pairs starting with a string build a JSON object.
INSTANTIATE_TEST_SUITE_P(Inputs, AnalyzeReadsItsInput,
                         ::testing::Values(InputCase{"lot_survivors_at_last_failure",
                                                     {"LOTF"},
                                                     "",
                                                     {{"file", "LOTF"},
                                                      {"format", "lot"},
                                                      {"test_end", 50.0},
                                                      {"test_end_source", "last_failure"}},
                                                     6,
                                                     4,
                                                     2,
                                                     0},
                                           InputCase{"lot_survivors_at_test_end",
                                                     {"LOTF", "--test-end", "80"},
                                                     "",
                                                     {{"file", "LOTF"},
                                                      {"format", "lot"},
                                                      {"test_end", 80.0},
                                                      {"test_end_source", "option"}},
                                                     6,
                                                     4,
                                                     2,
                                                     0},
                                           InputCase{"grouped_lot_as_intervals",
                                                     {"LOTG"},
                                                     "",
                                                     {{"file", "LOTG"},
                                                      {"format", "lot"},
                                                      {"test_end", 200.0},
                                                      {"test_end_source", "last_interval_end"}},
                                                     10,
                                                     5,
                                                     5,
                                                     5},
                                           InputCase{"txt_with_decimal_comma",
                                                     {"data.txt"},
                                                     "",
                                                     {{"file", "data.txt"},
                                                      {"format", "csv"},
                                                      {"test_end", nullptr},
                                                      {"test_end_source", nullptr}},
                                                     4,
                                                     3,
                                                     1,
                                                     0},
                                           InputCase{"standard_input",
                                                     {"-"},
                                                     "5\n7\n9\n",
                                                     {{"file", "-"},
                                                      {"format", "csv"},
                                                      {"test_end", nullptr},
                                                      {"test_end_source", nullptr}},
                                                     3,
                                                     3,
                                                     0,
                                                     0},
                                           InputCase{"csv_without_ending_by_format",
                                                     {"DATA", "--format", "csv"},
                                                     "",
                                                     {{"file", "DATA"},
                                                      {"format", "csv"},
                                                      {"test_end", nullptr},
                                                      {"test_end_source", nullptr}},
                                                     2,
                                                     2,
                                                     0,
                                                     0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::testing
