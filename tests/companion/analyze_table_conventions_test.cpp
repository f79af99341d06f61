/*
 * Runs `analyze` on small CSV files and checks which explanatory lines its text table prints. Each
 * row of an array pairs a file with three expected flags; one test writes it into a shared scratch
 * folder, runs the tool there and searches the captured output for fixed Romanian labels.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"

namespace fiab::testing {
namespace {

constexpr const char* kDelayedEntry = "  Intrare intarziata:";
constexpr const char* kEveryUnitDelayed = "  Toate unitatile au intrat tarziu:";
constexpr const char* kLeftCensoring = "  Cenzurare la stanga:";

// Each row: data, and which of the conventions only some data call on its
// table names.
struct ConventionCase {
  const char* what;
  const char* csv;
  bool delayed;
  // In these rows true only along with `delayed`: entries 2, 5, 1 and 12 on all four units give
  // both lines, entries on two of four give the first alone.
  bool every_unit_delayed;
  // An interval from 0, or with no start, counts; one from 50 to 100 does not.
  bool left_censored;
};

TEST(AnalyzeTable, NamesTheConventionsOfDelayedEntryAndLeftCensoringWhenTheDataHaveThem) {
  const ConventionCase rows[] = {
      {"plain", "time,state\n10,F\n20,F\n30,S\n45,F\n", false, false, false},
      {"entries of 0 or empty", "time,state,entry\n10,F,0\n20,F,\n30,S,\n45,F,0\n", false, false,
       false},
      {"some delayed", "time,state,entry\n10,F,\n20,F,5\n30,S,\n45,F,12\n", true, false, false},
      {"all delayed", "time,state,entry\n10,F,2\n20,F,5\n30,S,1\n45,F,12\n", true, true, false},
      {"no start", "start,end,count\n,100,2\n100,200,3\n150,150,1\n300,,4\n", false, false, true},
      {"start 0", "start,end,count\n0,100,2\n100,200,3\n150,150,1\n300,,4\n", false, false, true},
      {"intervals after 0", "start,end,count\n50,100,2\n100,200,3\n150,150,1\n300,,4\n", false,
       false, false},
  };
  CliFolder folder;
  for (const ConventionCase& row : rows) {
    SCOPED_TRACE(row.what);
    folder.Write("data.csv", row.csv);
    const CliRun run = folder.Run({"analyze", "data.csv"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto names = [&](const char* text) { return run.out.find(text) != std::string::npos; };
    EXPECT_EQ(names(kDelayedEntry), row.delayed);
    EXPECT_EQ(names(kEveryUnitDelayed), row.every_unit_delayed);
    EXPECT_EQ(names(kLeftCensoring), row.left_censored);
    // The conventions stand together, before the first result row.
    const std::size_t conventions = run.out.find("Conventii:");
    // A missing heading gives npos, the largest value, so it has to stop the test before its
    // position is compared.
    ASSERT_NE(conventions, std::string::npos);
    if (row.delayed) {
      EXPECT_GT(run.out.find(kDelayedEntry), conventions);
    }
    EXPECT_LT(conventions, run.out.find("punctele graficului"));
  }
}

}  // namespace
}  // namespace fiab::testing
