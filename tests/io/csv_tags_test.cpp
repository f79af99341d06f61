// The CSV reader keeping each row's mode or stress beside its units, and
// the stress groups and the moded sample made of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/csv_sample.h"
#include "io/mode_csv.h"
#include "io/sample_equality.h"
#include "io/stress_csv.h"

namespace fiab::io {
namespace {

using analysis::Observation;
constexpr Observation F = Observation::kFailure;
constexpr Observation S = Observation::kSuspension;

// Every kind of observation at two stresses, one with a decimal comma,
// a comment line among the rows.
constexpr const char* kMixedStresses =
    "start;end;count;mode;stress\n"
    ";40;2;A;350\n"
    "40;90;1;B;350\n"
    "# inspectia a doua\n"
    "120;120;1;A;400,5\n"
    "150;;3;;350\n"
    "5;12;2;B;400,5\n";

// Pairs each tag's file line with its stress, in tag order, so that a tag set beside the wrong row
// fails the comparison even where two rows share a stress.
std::vector<std::pair<long, double>> StressesOf(const std::vector<RowTag>& tags) {
  std::vector<std::pair<long, double>> stresses;
  for (const RowTag& tag : tags) stresses.emplace_back(tag.line, tag.stress);
  return stresses;
}

std::vector<std::pair<long, std::string>> ModesOf(const std::vector<RowTag>& tags) {
  std::vector<std::pair<long, std::string>> modes;
  for (const RowTag& tag : tags) modes.emplace_back(tag.line, tag.mode);
  return modes;
}

// Read whole and in pieces of every size, so that a piece ends after every
// line: each way gives the same units and the same tags.
std::vector<Result<TaggedSample>> ReadEveryWay(const std::string& text, TagColumn column) {
  // Element 0 is the whole read; the pieces follow, from one character up to the full length,
  // giving text.size() + 1 results for the caller to hold to one expectation.
  std::vector<Result<TaggedSample>> results{ReadTaggedCsvSample(text, "d.csv", column)};
  for (std::size_t piece = 1; piece <= text.size(); ++piece) {
    results.push_back(ReadTaggedCsvSampleInPieces(text, "d.csv", column, piece));
  }
  return results;
}

TEST(CsvTags, AMixedFormFileKeepsEachRowsStressBesideItsUnits) {
  for (const Result<TaggedSample>& read : ReadEveryWay(kMixedStresses, TagColumn::kStress)) {
    ASSERT_TRUE(read) << read.reason();
    // The row's form decides its kind: "120;120" has equal ends and becomes a failure at 120,
    // while "150;;3" has no end and becomes three units suspended at 150.
    EXPECT_EQ(read->sample.timed, (analysis::TimedList{{120, F, 1}, {150, S, 3}}));
    // An empty start is read as 0 and sets the fourth field, so ";40;2" gives {0, 40, 2, true};
    // the two rows with both ends leave it unset.
    EXPECT_EQ(read->sample.intervals,
              (analysis::IntervalList{{0, 40, 2, true}, {40, 90, 1}, {5, 12, 2}}));
    EXPECT_EQ(StressesOf(read->timed),
              (std::vector<std::pair<long, double>>{{5, 400.5}, {6, 350}}));
    EXPECT_EQ(StressesOf(read->intervals),
              (std::vector<std::pair<long, double>>{{2, 350}, {3, 350}, {7, 400.5}}));
    // The file has no entry column, so there are no entries to tag.
    EXPECT_TRUE(read->entries.empty());
  }
}

TEST(CsvTags, ModesGoWithTheirRowsAndTheirEntries) {
  const std::string text =
      "time,state,count,entry,mode\n"
      "10,F,2,4,\"uzura, \"\"rulment\"\"\"\n"
      "20,S,1,,\n"
      "30,F,1,12,sudura\n";
  for (const Result<TaggedSample>& read : ReadEveryWay(text, TagColumn::kMode)) {
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(ModesOf(read->timed), (std::vector<std::pair<long, std::string>>{
                                        {2, "uzura, \"rulment\""}, {3, ""}, {4, "sudura"}}));
    EXPECT_EQ(read->sample.entries, (analysis::EntryList{{4, 2}, {12, 1}}));
    EXPECT_EQ(ModesOf(read->entries), (std::vector<std::pair<long, std::string>>{
                                          {2, "uzura, \"rulment\""}, {4, "sudura"}}));
  }
}

// One refused text, the tag column asked of it and the whole message expected. The name becomes
// the end of the test's name, so it must be unique and hold only letters, digits and underscores.
struct TagRefusal {
  const char* name;
  std::string text;
  TagColumn column;
  std::string message;
};

// GoogleTest finds this by argument lookup, so it must stay in the type's namespace; a failing
// case is then shown by its name.
void PrintTo(const TagRefusal& c, std::ostream* os) { *os << c.name; }

class CsvTagsRefuse : public ::testing::TestWithParam<TagRefusal> {};

// The message must be the same however the text is cut, so the line and column in it cannot depend
// on where a piece ends.
TEST_P(CsvTagsRefuse, NamingTheLineAndColumn) {
  const TagRefusal& c = GetParam();
  for (const Result<TaggedSample>& read : ReadEveryWay(c.text, c.column)) {
    ASSERT_FALSE(read);
    EXPECT_EQ(read.reason(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BadTags, CsvTagsRefuse,
    ::testing::Values(
        TagRefusal{"no_stress_column", "time,state,count\n10,F,1\n", TagColumn::kStress,
                   "d.csv, linia 1, coloana 4: antetul trebuie sa fie time,state[,count] sau "
                   "start,end,count, cu o coloana stress"},
        TagRefusal{"no_mode_column_after_intervals", "# lot 7\nstart,end,count,stress\n0,5,1,300\n",
                   TagColumn::kMode,
                   "d.csv, linia 2, coloana 5: antetul trebuie sa fie time,state[,count] sau "
                   "start,end,count, cu o coloana mode"},
        TagRefusal{"one_column_of_numbers", "10\n20\n", TagColumn::kMode,
                   "d.csv, linia 1, coloana 2: antetul trebuie sa fie time,state[,count] sau "
                   "start,end,count, cu o coloana mode"},
        TagRefusal{"interval_failure_without_mode", "start,end,count,mode\n5,,1,\n5,9,1,\n",
                   TagColumn::kMode,
                   "d.csv, linia 3, coloana 4: o defectare fara modul ei de defectare"},
        TagRefusal{"left_censored_without_mode", "start,end,count,mode\n,9,1,\"\"\n",
                   TagColumn::kMode,
                   "d.csv, linia 2, coloana 4: o defectare fara modul ei de defectare"},
        TagRefusal{"exact_failure_without_mode", "start,end,count,mode\n9,9,1,\n", TagColumn::kMode,
                   "d.csv, linia 2, coloana 4: o defectare fara modul ei de defectare"},
        // A row's own faults come before its missing mode.
        TagRefusal{"interval_backwards", "start,end,count,mode\n9,5,1,\n", TagColumn::kMode,
                   "d.csv, linia 2, coloana 2: sfarsitul intervalului nu este dupa inceputul lui"},
        TagRefusal{"entry_at_the_time", "time,state,entry,stress\n10,F,10,300\n",
                   TagColumn::kStress,
                   "d.csv, linia 2, coloana 3: intrarea 10 nu este inainte de timpul unitatii 10"},
        TagRefusal{"stress_not_a_number", "start,end,count,stress\n0,5,1,x\n", TagColumn::kStress,
                   "d.csv, linia 2, coloana 4: stresul \"x\" nu este un numar finit mai mare "
                   "decat 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StressCsv, EachStressTakesItsRowsUnitsIntervalsAndEntries) {
  const std::string text =
      "time,state,count,entry,stress\n"
      "100,F,1,20,350\n"
      "150,S,2,,400\n"
      "70,F,1,30,400\n"
      "300,S,3,50,350\n";
  // The rows of the two stresses alternate, so each group has to gather its own from the whole
  // file.
  const Result<std::vector<analysis::StressGroup>> groups = ReadStressCsv(text, "d.csv");
  ASSERT_TRUE(groups) << groups.reason();
  ASSERT_EQ(groups->size(), 2u);
  EXPECT_EQ((*groups)[0].stress, 350);
  EXPECT_EQ((*groups)[0].sample.timed, (analysis::TimedList{{100, F, 1}, {300, S, 3}}));
  EXPECT_EQ((*groups)[0].sample.entries, (analysis::EntryList{{20, 1}, {50, 3}}));
  EXPECT_EQ((*groups)[1].stress, 400);
  // Rows keep their file order inside a group, 150 before 70, and are not sorted by time.
  EXPECT_EQ((*groups)[1].sample.timed, (analysis::TimedList{{150, S, 2}, {70, F, 1}}));
  // The row at 150 has no entry, so this group has two timed rows but one entry, that of the unit
  // failing at 70.
  EXPECT_EQ((*groups)[1].sample.entries, (analysis::EntryList{{30, 1}}));

  // The same text as in the mixed-form test, now split by stress: its mode column does not stand
  // in the way, and timed units and intervals are shared out separately.
  const Result<std::vector<analysis::StressGroup>> mixed = ReadStressCsv(kMixedStresses, "d.csv");
  ASSERT_TRUE(mixed) << mixed.reason();
  ASSERT_EQ(mixed->size(), 2u);
  EXPECT_EQ((*mixed)[0].sample.timed, (analysis::TimedList{{150, S, 3}}));
  EXPECT_EQ((*mixed)[0].sample.intervals, (analysis::IntervalList{{0, 40, 2, true}, {40, 90, 1}}));
  EXPECT_EQ((*mixed)[1].stress, 400.5);
  EXPECT_EQ((*mixed)[1].sample.timed, (analysis::TimedList{{120, F, 1}}));
  EXPECT_EQ((*mixed)[1].sample.intervals, (analysis::IntervalList{{5, 12, 2}}));
}

TEST(ModeCsv, ModesAreNumberedByTheFirstRowThatNamesThem) {
  // D's suspension and C's exact failure are timed units, the others
  // intervals: the modes are numbered in the file's order all the same.
  const std::string text =
      "start,end,count,mode\n"
      "0,5,1,A\n"
      "5,,2,D\n"
      "5,9,1,B\n"
      "12,12,1,C\n"
      "9,15,1,A\n";
  const Result<analysis::ModedSample> moded = ReadModeCsv(text, "d.csv");
  ASSERT_TRUE(moded) << moded.reason();
  EXPECT_EQ(moded->modes, (std::vector<std::string>{"A", "D", "B", "C"}));
  ASSERT_EQ(moded->units.size(), 2u);
  EXPECT_EQ(moded->units[0].mode, std::nullopt);  // D's units still work
  // C is the fourth name met, after A, D and B, hence number 3, although it is only the second
  // timed unit.
  EXPECT_EQ(moded->units[1].mode, std::optional<std::size_t>(3));
  ASSERT_EQ(moded->intervals.size(), 3u);
  EXPECT_EQ(moded->intervals[0].mode, 0u);
  EXPECT_EQ(moded->intervals[1].mode, 2u);
  // The last row names A again and gets 0 back.
  EXPECT_EQ(moded->intervals[2].mode, 0u);
  EXPECT_EQ(moded->intervals[2].units, (analysis::IntervalUnits{9, 15, 1}));
}

}  // namespace
}  // namespace fiab::io
