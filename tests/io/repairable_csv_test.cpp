/*
 * Reads CSV text of repairable systems, one event per row, with ReadRepairableCsv. One test
 * follows a mixed file through to the systems built from it; the other pairs faulty texts with the
 * exact refusal, including the line and column it names. Rows of different systems may be
 * interleaved, and the rules on time order and on the closing E row apply to each system by
 * itself.
 */
#include "io/repairable_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fiab::io {
namespace {

using analysis::RepairableSystem;
using analysis::Termination;

// With ";" as separator "1,5" is the number 1.5, and a lower-case f counts as F. Two failures at
// the same time, 4, are both kept. The E row ends "pump 2" at 9 by time; p1 has none, so it ends
// at its last failure, 7.
TEST(ReadRepairableCsv, SystemsInTheOrderOfTheirFirstRows) {
  const Result<std::vector<RepairableSystem>> read = ReadRepairableCsv(
      "System;Time;Event\n"
      "# a comment line\n"
      "\"pump 2\";1,5;f\n"
      "p1;3;F\n"
      "\"pump 2\";4;F\n"
      "\"pump 2\";4;F\n"
      "\"pump 2\";9;E\n"
      "p1;7;F\n",
      "f.csv");
  ASSERT_TRUE(read) << read.reason();
  ASSERT_EQ(read->size(), 2u);
  const RepairableSystem& pump = (*read)[0];
  EXPECT_EQ(pump.name, "pump 2");
  EXPECT_EQ(pump.failure_times, (std::vector<double>{1.5, 4, 4}));
  EXPECT_EQ(pump.end, 9);
  EXPECT_EQ(pump.termination, Termination::kTime);
  const RepairableSystem& p1 = (*read)[1];
  EXPECT_EQ(p1.failure_times, (std::vector<double>{3, 7}));
  EXPECT_EQ(p1.end, 7);
  EXPECT_EQ(p1.termination, Termination::kFailure);
}

TEST(ReadRepairableCsv, RefusesNamingLineAndColumn) {
  // Each row: the text and the refusal.
  const struct {
    const char* text;
    const char* message;
  } rows[] = {
      {"system,time,event\nA,5,E\nA,7,F\n",
       "f.csv, linia 3, coloana 3: sistemul \"A\" are deja randul E; dupa el nu mai urmeaza "
       "defectari"},
      {"system,time,event\nA,5,E\nA,5,E\n",
       "f.csv, linia 3, coloana 3: sistemul \"A\" are deja randul E; dupa el nu mai urmeaza un "
       "alt rand E"},
      {"system,time,event\nA,5,R\n",
       "f.csv, linia 2, coloana 3: evenimentul \"R\" nu este F (defectare) sau E (sfarsit)"},
      {"system,time,event\nA,5,F\nB,1,F\nA,4,F\n",
       "f.csv, linia 4, coloana 2: timpul \"4\" vine inaintea timpului anterior al sistemului "
       "\"A\": randurile unui sistem sunt in ordinea timpului"},
      {"system,time,event\nA,7,F\nA,6,E\n",
       "f.csv, linia 3, coloana 2: timpul \"6\" vine inaintea timpului anterior al sistemului "
       "\"A\": randurile unui sistem sunt in ordinea timpului"},
      {"system,time,event\nA,0,F\n",
       "f.csv, linia 2, coloana 2: timpul 0 nu este mai mare decat 0"},
      {"system,time,event\nA,x,F\n", "f.csv, linia 2, coloana 2: \"x\" nu este un numar"},
      {"system,time,event\nA,5\n",
       "f.csv, linia 2, coloana 3: randul are 2 coloane; se asteapta 3 (system,time,event)"},
      {"system,time,state\n",
       "f.csv, linia 1, coloana 3: antet necunoscut \"state\"; aici se asteapta event (antetul "
       "system,time,event)"},
      {"system,time\n",
       "f.csv, linia 1, coloana 3: antetul nu are coloana event (antetul system,time,event)"},
      {"system,time,event\n", "f.csv: fisierul nu contine niciun sistem"},
      {"", "f.csv: fisierul este gol"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const Result<std::vector<RepairableSystem>> read = ReadRepairableCsv(row.text, "f.csv");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.reason(), row.message);
  }
}

}  // namespace
}  // namespace fiab::io
