/*
 * Drives listing, saving and loading of lot files with typed keys in a scratch folder, then
 * compares the console rows, the bytes on disk and the lot. Most tests go through RunScript, whose
 * key string starts with kToSave or kToLoad to reach the dialogue from the menus. The others call
 * the dialogue functions directly on a ScriptedMachine, which throws ScriptEnded when a dialogue
 * waits for a key the script lacks. Files must be in place before the run starts, since the folder
 * listing comes before the name prompt.
 */
#include "data/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console_rows.h"
#include "data/lot_record.h"
#include "lot_fixtures.h"
#include "platform/directory_folder.h"
#include "platform/headless/headless_host.h"
#include "support/headless_run.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

namespace fs = std::filesystem;
using testing::BytesOf;
using testing::ListingHeading;
using testing::ReadBytes;
using testing::RowWith;
using testing::RunScript;
using testing::ScratchDir;
using testing::ScriptRun;
using testing::WriteBytes;

// The screen rows from `first` on, as many as `expected` has.
void ExpectRowsFrom(const ScriptRun& run, int first, const std::vector<std::string>& expected) {
  // Rows count from 1 on a 25-row screen. With first = 20 and seven expected rows, the last would
  // be row 26, and the check below stops before Row is asked for it. ASSERT_LE leaves only this
  // helper, so the calling test carries on after the failure.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int row = first + static_cast<int>(i);
    ASSERT_LE(row, 25) << "screen too short for " << expected[i];
    EXPECT_EQ(run.Row(row), expected[i]) << "row " << row;
  }
}

// The first screen row holding exactly `text`, or 0.
int RowOf(const ScriptRun& run, const std::string& text) {
  // The whole row must match, so a prompt followed by a typed name is not found by the bare prompt
  // text. Index 0 becomes row 1, which leaves 0 free to mean not found; callers check for it
  // before using the row.
  const auto found = std::find(run.screen.begin(), run.screen.end(), text);
  return found == run.screen.end() ? 0 : static_cast<int>(found - run.screen.begin()) + 1;
}

// A lot with data of both kinds and entries beyond its counts, as a file
// keeps them.
TestLot SampleLot() {
  // The lists are used from index 1. FailureTimes[4] lies past the count of 3 and
  // IntervalWidths[200] past the count of 1, so the load-back comparison also covers entries that
  // the lot does not use. IsParametric makes this a lot of failure times, where IntervalCount
  // plays no part.
  TestLot lot;
  lot.ComponentCount = 10;
  lot.IsParametric = true;
  lot.IsPointwise = false;
  lot.FailureCount = 3;
  lot.FailureTimes[1] = 120;
  lot.FailureTimes[2] = 340;
  lot.FailureTimes[3] = 610;
  lot.FailureTimes[4] = 999;
  lot.IntervalCount = 1;
  lot.IntervalFailures[1] = 4;
  lot.IntervalWidths[1] = 50;
  lot.IntervalWidths[200] = -5;
  return lot;
}

class DataFiles : public ::testing::Test {
 protected:
  // fs::canonical needs the folder to exist and resolves symbolic links, so the headings expected
  // from dir_ and the program's own idea of the path do not differ by a link.
  void SetUp() override { dir_ = fs::canonical(ScratchDir("work")); }

  fs::path dir_;
};

// Eight entries are made and four are listed. NOTE.TXT, .hidden and the folder OLD.DIR drop out
// for the dot in their names, and BROKEN because its link leads nowhere.
TEST_F(DataFiles, ListingShowsFilesAndFoldersWithoutExtension) {
  WriteBytes(dir_ / "LOTB", BytesOf(EncodeLotRecord(SampleLot())));
  WriteBytes(dir_ / "A", {1, 2, 3});
  WriteBytes(dir_ / "NOTE.TXT", {1});
  WriteBytes(dir_ / ".hidden", {1});
  fs::create_directory(dir_ / "SUB");
  fs::create_directory(dir_ / "OLD.DIR");
  fs::create_symlink("nowhere", dir_ / "BROKEN");
  // A line end inside a name would split its row in two; the listing is expected to show it as a
  // question mark.
  WriteBytes(dir_ / "ODD\nNAME", {});
  // Times are set after the contents are written, because writing a file changes its modification
  // time again.
  testing::SetLocalChangeTime(dir_ / "ODD\nNAME", 2025, 1, 1, 12, 30);
  testing::SetLocalChangeTime(dir_ / "LOTB", 2024, 3, 5, 9, 5);
  testing::SetLocalChangeTime(dir_ / "A", 1999, 11, 30, 0, 0);
  testing::SetLocalChangeTime(dir_ / "SUB", 2023, 12, 28, 23, 59);

  const ScriptRun run = RunScript(std::string(testing::kToSave), dir_);
  ASSERT_EQ(run.exit_code, 3);
  const std::vector<std::string> heading = ListingHeading(dir_);
  ExpectRowsFrom(run, 1, heading);
  // The entries come in the order the directory yields them.
  const int first_entry = static_cast<int>(heading.size()) + 1;
  // Names are right-aligned in 15 columns and a blank sorts before a letter, so the sorted rows
  // run from the shortest name to the longest: A, SUB, LOTB, ODD?NAME.
  std::vector<std::string> entries;
  for (int row = first_entry; row < first_entry + 4; ++row) entries.push_back(run.Row(row));
  std::sort(entries.begin(), entries.end());
  // Day and month are padded to two places with a blank, but hours and minutes are not padded with
  // zeros: 09:05 on 5 March 2024 reads " 5- 3-2024     9:5".
  EXPECT_EQ(entries, (std::vector<std::string>{
                         "              A       3 bytes    30-11-1999     0:0",
                         "            SUB       0 bytes    28-12-2023    23:59",
                         "           LOTB    1208 bytes     5- 3-2024     9:5",
                         "       ODD?NAME       0 bytes     1- 1-2025    12:30",
                     }));
  // A blank row and the prompt straight after the fourth entry show that nothing else was listed.
  ExpectRowsFrom(run, first_entry + 4, {"", "Nume fisier de salvat :"});
}

// A date past the years a clock of nanoseconds holds is listed as it is.
TEST_F(DataFiles, ListingShowsEntriesChangedAfter2262) {
  // A signed 64-bit count of nanoseconds spans about 292 years either side of its start, so
  // counted from 1970 it ends in 2262. Converting the year 2300 through such a clock would
  // overflow and list a wrong date.
  WriteBytes(dir_ / "VIITOR", {1, 2});
  testing::SetLocalChangeTime(dir_ / "VIITOR", 2300, 6, 15, 12, 30);

  const ScriptRun run = RunScript(std::string(testing::kToSave), dir_);
  const int first_entry = static_cast<int>(ListingHeading(dir_).size()) + 1;
  EXPECT_EQ(run.Row(first_entry), "         VIITOR       2 bytes    15- 6-2300    12:30");
}

TEST_F(DataFiles, SaveRefusesNamesItCannotUseThenWritesANewFile) {
  const LotRecord existing = EncodeLotRecord(SampleLot());
  WriteBytes(dir_ / "LOTB", BytesOf(existing));
  fs::create_directory(dir_ / "SUB");

  // Five names are typed in turn: an existing file, an empty name, a folder, a path whose folder
  // is missing, and a free name. The empty one gets the "already exists" message, with two blanks
  // where the name would stand. Only NEW ends the dialogue.
  const ScriptRun run = RunScript(
      std::string(testing::kToSave) + "LOTB<enter><enter>SUB<enter>NODIR/X<enter>NEW<enter>", dir_);
  ASSERT_EQ(run.exit_code, 3);
  const int first = RowOf(run, "Nume fisier de salvat :LOTB");
  ASSERT_NE(first, 0);
  ExpectRowsFrom(run, first,
                 {
                     "Nume fisier de salvat :LOTB",
                     "Fisierul LOTB deja exista pe disc. Dati alt nume !",
                     "",
                     "Nume fisier de salvat :",
                     "Fisierul  deja exista pe disc. Dati alt nume !",
                     "",
                     "Nume fisier de salvat :SUB",
                     "Fisierul SUB nu poate fi scris pe disc. Dati alt nume !",
                     "",
                     "Nume fisier de salvat :NODIR/X",
                     "Fisierul NODIR/X nu poate fi scris pe disc. Dati alt nume !",
                     "",
                     "Nume fisier de salvat :NEW",
                 });
  // The lot in the store before any entry or load is the empty one.
  EXPECT_EQ(ReadBytes(dir_ / "NEW"), BytesOf(EncodeLotRecord(TestLot{})));
  // A refusal must leave the disk alone: the old file keeps its bytes, nothing appears inside SUB,
  // and the missing folder NODIR is not created.
  EXPECT_EQ(ReadBytes(dir_ / "LOTB"), BytesOf(existing));
  EXPECT_TRUE(fs::is_empty(dir_ / "SUB"));
  EXPECT_FALSE(fs::exists(dir_ / "NODIR"));
  // Save returns to the menus without a message.
  EXPECT_TRUE(run.graphics.has_value());
}

TEST_F(DataFiles, LoadRefusesMissingFolderAndDamagedFilesThenLoads) {
  // The file has the full record length, so only its count can get it refused. The lot is
  // parametric, which makes FailureCount the count that matters, and 201 is the first value above
  // the limit of 200.
  TestLot damaged = SampleLot();
  damaged.FailureCount = 201;
  WriteBytes(dir_ / "BAD", BytesOf(EncodeLotRecord(damaged)));
  WriteBytes(dir_ / "LOTB", BytesOf(EncodeLotRecord(SampleLot())));
  fs::create_directory(dir_ / "SUB");

  const ScriptRun run =
      RunScript(std::string(testing::kToLoad) + "NOPE<enter>SUB<enter>BAD<enter>LOTB<enter>", dir_);
  ASSERT_EQ(run.exit_code, 3);
  // One unbroken piece of text is searched for, which also proves that the prompts follow one
  // another without a new listing or a cleared screen between them. A folder gets the same answer
  // as a missing file.
  const std::string history = run.ConsoleText();
  EXPECT_NE(history.find("Nume fisier de incarcat :NOPE\n\n\n"
                         "Fisierul NOPE nu exista pe disc ! Introduceti alt nune !\n\n"
                         "Nume fisier de incarcat :SUB\n\n\n"
                         "Fisierul SUB nu exista pe disc ! Introduceti alt nune !\n\n"
                         "Nume fisier de incarcat :BAD\n\n\n"
                         "Fisierul BAD nu contine un lot valid ! Introduceti alt nume !\n"
                         "(numarul de defecte sau de intervale este mai mare de 200)\n\n"
                         "Nume fisier de incarcat :LOTB\n\n\n"
                         " Doriti estimare parametrica sau neparemetrica (p/n) ?\n"),
            std::string::npos)
      << history;
  EXPECT_TRUE(run.EventsNamed("sound").empty());
}

TEST_F(DataFiles, LoadedLotIsReviewedThenComputedAsAnswered) {
  // A file longer than one record loads from its first 1208 bytes.
  const LotRecord record = EncodeLotRecord(SampleLot());
  // The 100 extra bytes are 0xFF rather than zero, so reading the record from the wrong end of the
  // file would change the lot shown below.
  std::vector<std::uint8_t> longer(kLotRecordSize + 100, 0xFF);
  std::copy(record.begin(), record.end(), longer.begin());
  WriteBytes(dir_ / "LONG", longer);

  // The n answers the question about the kind of estimate. Three rows follow because FailureCount
  // is 3; the stored fourth time, 999, must not appear.
  const ScriptRun run = RunScript(std::string(testing::kToLoad) + "LONG<enter>n", dir_);
  ASSERT_EQ(run.exit_code, 3);
  const int first = RowOf(run, "Nume fisier de incarcat :LONG");
  ASSERT_NE(first, 0);
  ExpectRowsFrom(run, first,
                 {
                     "Nume fisier de incarcat :LONG",
                     "",
                     "",
                     " Doriti estimare parametrica sau neparemetrica (p/n) ?     NEPARAMETRICA",
                     "",
                     " Defectul       Momentul de aparitie",
                     std::string(37, '-'),
                     RowWith({{5, "1"}, {24, "120"}}),
                     RowWith({{5, "2"}, {24, "340"}}),
                     RowWith({{5, "3"}, {24, "610"}}),
                     "",
                     "Dintr-un lot de 10 componente s-au defectat 3",
                 });
}

TEST_F(DataFiles, ShortFileOrNoNameStartsTheLoadOverOnAClearScreen) {
  // One byte short of the 1208 that a record takes.
  WriteBytes(dir_ / "SHORT", std::vector<std::uint8_t>(1207, 0));
  // The rows expected at the top of the screen after a restart. The last one stops at the size,
  // because the file's date and time depend on when the test runs.
  const std::vector<std::string> fresh_start = [this] {
    std::vector<std::string> rows = ListingHeading(dir_);
    rows.insert(rows.end(), {"          SHORT    1207 bytes"});
    return rows;
  }();
  const struct {
    const char* what;
    const char* keys;
  } kCases[] = {
      {"a file shorter than a record", "SHORT<enter>"},
      {"no name, then one typed line", "<enter>abc<enter>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const ScriptRun run = RunScript(std::string(testing::kToLoad) + c.keys, dir_);
    ASSERT_EQ(run.exit_code, 3);
    // rfind with position 0 matches only at the start of the row, so the date and time after the
    // size are ignored. The rows above it are then compared in full.
    ASSERT_EQ(run.Row(static_cast<int>(fresh_start.size())).rfind(fresh_start.back(), 0), 0u);
    ExpectRowsFrom(run, 1, {fresh_start.begin(), fresh_start.end() - 1});
    // The SHORT entry sits on row size(), a blank row follows, and the prompt comes on row size()
    // + 2.
    const int prompt = static_cast<int>(fresh_start.size()) + 2;
    EXPECT_EQ(run.Row(prompt), "Nume fisier de incarcat :");
    EXPECT_EQ(run.Row(prompt + 1), "");
    // A form feed in the console text marks a cleared screen.
    EXPECT_NE(run.ConsoleText().find("\f"), std::string::npos);
    EXPECT_TRUE(run.EventsNamed("sound").empty());
  }
}

// Counterpart of the second case above: after Enter alone the screen is not yet cleared, so the
// restart must wait until another line has been typed.
TEST_F(DataFiles, NoNameAtLoadWaitsForOneMoreLine) {
  const ScriptRun run = RunScript(std::string(testing::kToLoad) + "<enter>", dir_);
  ASSERT_EQ(run.exit_code, 3);
  const int prompt = RowOf(run, "Nume fisier de incarcat :");
  ASSERT_NE(prompt, 0);
  EXPECT_EQ(run.ConsoleText().find("\f"), std::string::npos);
}

TEST_F(DataFiles, SavedLotLoadsBackWithEveryField) {
  DirectoryFolder folder(dir_);
  // The name typed is 85 letters long, and the file is expected under its first 79.
  const std::string long_name(85, 'L');
  const std::string cut_name(79, 'L');
  {
    testing::ScriptedMachine machine("LOT.DAT<enter>", folder);
    SaveTestLot(machine.console(), machine.folder(), SampleLot());
  }
  {
    testing::ScriptedMachine machine(long_name + "<enter>", folder);
    SaveTestLot(machine.console(), machine.folder(), SampleLot());
  }
  EXPECT_EQ(ReadBytes(dir_ / "LOT.DAT"), BytesOf(EncodeLotRecord(SampleLot())));
  EXPECT_TRUE(fs::exists(dir_ / cut_name));
  {
    testing::ScriptedMachine machine("LOT.DAT<enter>", folder);
    TestLot lot;
    // The script ends with the file name, so this call must return without asking how to estimate;
    // that question belongs to the review that follows a load in the full program.
    LoadTestLot(machine.console(), machine.folder(), lot);
    EXPECT_EQ(lot, SampleLot());
    // A name with an extension is saved under it but not listed.
    EXPECT_EQ(machine.ConsoleText().find("LOT.DAT    1208"), std::string::npos);
    // The cut name has no extension, so it is listed, and in full although it is far wider than
    // the 15-column field.
    EXPECT_NE(machine.ConsoleText().find(cut_name), std::string::npos);
  }
}

TEST_F(DataFiles, RootHeadingEndsWithItsOwnSeparator) {
  DirectoryFolder root("/");
  testing::ScriptedMachine machine("", root);
  // The empty script means the listing may not wait for a key. What the root holds differs between
  // machines, so only the heading is compared.
  ListDataFiles(machine.console(), machine.folder());
  EXPECT_EQ(machine.ConsoleText().rfind("Directorul />\n", 0), 0u) << machine.ConsoleText();
}

// The count of the other kind means nothing to a lot, whatever it holds: the
// lot loads, is computed, and saved again gives back the very same bytes.
TEST_F(DataFiles, OtherKindsCountIsKeptAsStored) {
  // With IsParametric false, IsPointwise picks the kind: true uses the failure times, false the
  // intervals. Each lot therefore has its 500 in the count it does not use.
  TestLot times = SampleLot();
  times.IsParametric = false;
  times.IsPointwise = true;
  times.IntervalCount = 500;
  TestLot intervals = SampleLot();
  intervals.IsParametric = false;
  intervals.FailureCount = 500;
  const struct {
    const char* name;
    TestLot lot;
    // The first lot is asked for its kind, and n gives back the flags it already had, so the saved
    // bytes can still match. The interval lot gets no question, so its leading blank just ends the
    // review.
    const char* compute;  // the review's answer, the report and the charts
  } kCases[] = {
      {"failure times, IntervalCount 500", times, "n0.5<enter>     "},
      {"intervals, FailureCount 500", intervals, " 0.5<enter><enter> "},
  };
  for (const auto& c : kCases) {
    // The first key names the folder, giving each case its own. In a shared one the second save
    // would find COPY already there and be refused.
    const fs::path dir = fs::canonical(ScratchDir(std::string("work_") + c.compute[0]));
    const std::vector<std::uint8_t> stored = BytesOf(EncodeLotRecord(c.lot));
    WriteBytes(dir / "ODD", stored);
    const ScriptRun run = RunScript(std::string(testing::kToLoad) + "ODD<enter>" + c.compute +
                                        "<enter><down><enter>COPY<enter>",
                                    dir);
    EXPECT_EQ(run.exit_code, 3) << c.name;
    EXPECT_EQ(run.ConsoleText().find("nu contine un lot valid"), std::string::npos) << c.name;
    EXPECT_EQ(ReadBytes(dir / "COPY"), stored) << c.name;
    EXPECT_EQ(ReadBytes(dir / "ODD"), stored) << c.name;
  }
}

TEST_F(DataFiles, DamagedFileLeavesTheLotAsItWas) {
  DirectoryFolder folder(dir_);
  TestLot damaged = SampleLot();
  damaged.IsParametric = false;  // a lot of intervals, which uses IntervalCount
  damaged.IntervalCount = 201;
  WriteBytes(dir_ / "BAD", BytesOf(EncodeLotRecord(damaged)));
  testing::ScriptedMachine machine("BAD<enter>", folder);
  TestLot lot;
  // A value unlike the default shows whether a failed load resets the lot instead of leaving it
  // alone.
  lot.ComponentCount = 7;
  const TestLot before = lot;
  // After refusing BAD the dialogue asks for another name, and the script has none, so ScriptEnded
  // is the expected way out.
  EXPECT_THROW(LoadTestLot(machine.console(), machine.folder(), lot), ScriptEnded);
  EXPECT_EQ(lot, before);
}

}  // namespace
}  // namespace fiab
