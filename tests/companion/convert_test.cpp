/*
 * Converts CSV files to lot records and back through the command line, comparing the results byte
 * for byte. Expected records come from the same encoder that writes the input lots, so a wrong
 * count, order or width shows as a difference. Further tests cover standard streams, the round
 * trip and `--force`, and a table lists data that a lot cannot hold, where nothing may be written.
 */
#include <gtest/gtest.h>

#include "companion/cli_run.h"
#include "support/lot_builders.h"

namespace fiab::testing {
namespace {

std::string RecordBytes(const TestLot& lot) {
  const LotRecord record = EncodeLotRecord(lot);
  return std::string(reinterpret_cast<const char*>(record.data()), record.size());
}

TEST(Convert, CsvBecomesTheLotTheEntryDialogueWouldHaveMade) {
  CliFolder folder;
  // Out of order on purpose: the record holds the times sorted, 10, 10, 30. The counts give 1 + 2
  // + 3 = 6 units, of which 3 failed.
  folder.Write("d.csv", "time,state,count\n30,F,1\n10,F,2\n40,S,3\n");
  const CliRun run = folder.Run({"convert", "d.csv", "LOTD", "--estimation", "p"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "LOTD: lot de 6 componente, 3 defectari, estimare parametrica\n");
  EXPECT_EQ(folder.Read("LOTD"),
            RecordBytes(FailureTimeLot(6, {10, 10, 30}, TimesEstimation::kParametric)));
}

TEST(Convert, StandardInputIsCsv) {
  CliFolder folder;
  const CliRun run =
      folder.Run({"convert", "-", "LOTS"}, "start;end;count\n0;10;2\n10;20;1\n20;;3\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(folder.Read("LOTS"), RecordBytes(GroupedLot(6, {{2, 10}, {1, 10}})));
}

TEST(Convert, LotBecomesCsvWithItsTestEnd) {
  CliFolder folder;
  // Five units with three failures leave two suspended, at the last failure time 20 unless
  // `--test-end` gives another.
  folder.WriteLot("LOTP", FailureTimeLot(5, {10, 20, 20}));
  CliRun run = folder.Run({"convert", "LOTP", "p.csv"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "p.csv: din LOTP, sfarsitul testului 20 (ultima defectare)\n");
  EXPECT_EQ(folder.Read("p.csv"), "time,state,count\n10,F,1\n20,F,2\n20,S,2\n");
  run = folder.Run({"convert", "LOTP", "-", "--test-end", "25.5"});
  EXPECT_EQ(run.out, "time,state,count\n10,F,1\n20,F,2\n25.5,S,2\n");
  folder.WriteLot("LOTI", GroupedLot(10, {{2, 100}, {3, 100}}));
  // Starts are running sums of the widths, and 10 - 2 - 3 = 5 units remain at 200.
  EXPECT_EQ(folder.Run({"convert", "LOTI", "-"}).out,
            "start,end,count\n0,100,2\n100,200,3\n200,,5\n");
}

TEST(Convert, RoundTripKeepsTheLot) {
  CliFolder folder;
  // The interval without failures, 100 to 150, has to come back too; losing it would change the
  // record.
  const TestLot lot = GroupedLot(20, {{2, 100}, {0, 50}, {5, 200}});
  folder.WriteLot("LOTA", lot);
  ASSERT_EQ(folder.Run({"convert", "LOTA", "a.csv"}).exit_code, 0);
  ASSERT_EQ(folder.Run({"convert", "a.csv", "LOTB"}).exit_code, 0);
  EXPECT_EQ(folder.Read("LOTB"), RecordBytes(lot));
}

TEST(Convert, NeverOverwritesWithoutForceAndReplacesWholeWithIt) {
  CliFolder folder;
  folder.Write("d.csv", "time\n10\n20\n");
  folder.Write("LOTX", "an older and longer file that is not a lot");
  CliRun run = folder.Run({"convert", "d.csv", "LOTX"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "fiabilitate-cli: LOTX: fisierul exista deja (--force il inlocuieste)\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(folder.Read("LOTX"), "an older and longer file that is not a lot");
  run = folder.Run({"convert", "d.csv", "LOTX", "--force"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(folder.Read("LOTX"), RecordBytes(FailureTimeLot(2, {10, 20})));
  // The sort goes by byte value, so capitals come before small letters. No helper file may remain
  // beside the replaced lot.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"LOTX", "d.csv"}));
}

struct Refusal {
  const char* name;
  std::string csv;
  std::string what;  // what the record cannot hold
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class ConvertRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ConvertRefuses, WhatTheRecordCannotHoldAndWritesNothing) {
  CliFolder folder;
  folder.Write("d.csv", GetParam().csv);
  const CliRun run = folder.Run({"convert", "d.csv", "LOT"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "fiabilitate-cli: d.csv: un lot nu poate tine " + GetParam().what + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"d.csv"});
}

std::string ManyFailures(int count) {
  // Different whole times from 1 up, all within the range a lot takes, so with 201 of them only
  // their number is at fault.
  std::string csv = "time\n";
  for (int i = 1; i <= count; ++i) csv += std::to_string(i) + "\n";
  return csv;
}

// The positions named are where the conflict starts: 15 lies before the last failure at 20, and an
// interval from 5 begins inside the one ending at 10.
INSTANTIATE_TEST_SUITE_P(
    Records, ConvertRefuses,
    ::testing::Values(
        Refusal{"over_200_times", ManyFailures(201), "mai mult de 200 de defectari"},
        Refusal{"fractional_time", "time\n1.5\n",
                "timpul 1.5 (numai timpi intregi intre 1 si 32767)"},
        Refusal{"time_above_32767", "time\n40000\n",
                "timpul 40000 (numai timpi intregi intre 1 si 32767)"},
        Refusal{"suspension_before_last_failure", "time,state\n10,F\n15,S\n20,F\n",
                "unitati suspendate inainte de ultima defectare (la 15)"},
        Refusal{"overlapping_intervals", "start,end,count\n0,10,1\n5,20,1\n",
                "intervale care se suprapun (la 5)"},
        Refusal{"suspension_inside_intervals", "start,end,count\n0,10,1\n10,20,1\n15,,2\n",
                "unitati suspendate inainte de sfarsitul ultimului interval (la 15)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::testing
