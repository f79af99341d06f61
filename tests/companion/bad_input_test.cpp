/*
 * Feeds broken or missing input files to the companion and compares exit code, streams and folder
 * contents with exact expectations. A parameterized test runs one bad file through `analyze`,
 * `plot` and `convert` and wants the same message from each. Two plain tests cover a file that
 * does not exist and `--format`, which decides how the bytes are read in place of the file's name.
 */
#include <gtest/gtest.h>

#include "companion/cli_run.h"
#include "support/lot_builders.h"

namespace fiab::testing {
namespace {

// The bytes of a lot record whose FailureCount field says 201.
std::string RecordWithFailureCount201() {
  LotRecord record = EncodeLotRecord(FailureTimeLot(10, {5}));
  // The count lies low byte first: 201 + 0 * 256 = 201, one above the limit of 200. Patching after
  // the encoding leaves the rest of a well-formed lot as it was.
  record[1204] = 201;
  record[1205] = 0;
  return std::string(reinterpret_cast<const char*>(record.data()), record.size());
}

struct BadFile {
  const char* name;
  std::string file_name;
  std::string bytes;
  std::string message;  // the line on stderr after the program's name
};

// GoogleTest finds this by argument lookup and shows the short name in its reports in place of the
// file's bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class EveryCommandRefusesBadInput : public ::testing::TestWithParam<BadFile> {};

// Each command that reads an input gives the same line for the same bad
// file, exits with 2, writes nothing on stdout and leaves no file.
TEST_P(EveryCommandRefusesBadInput, NamingTheFileAndWhatIsWrong) {
  const BadFile& c = GetParam();
  // `convert` needs an output of the other kind; one of the same kind would be refused for that,
  // with another message.
  const bool is_csv = c.file_name.ends_with(".csv");
  const std::vector<std::vector<std::string>> commands{
      {"analyze", c.file_name},
      {"analyze", c.file_name, "--json"},
      {"plot", c.file_name, "--out", "chart.png"},
      {"convert", c.file_name, is_csv ? "LOTOUT" : "out.csv"},
  };
  for (const std::vector<std::string>& command : commands) {
    // A new folder for each command, so that the file list below shows what this command left and
    // nothing of the one before.
    CliFolder folder;
    folder.Write(c.file_name, c.bytes);
    const CliRun run = folder.Run(command);
    EXPECT_EQ(run.exit_code, 2) << command[0];
    EXPECT_EQ(run.err, "fiabilitate-cli: " + c.message + "\n") << command[0];
    EXPECT_EQ(run.out, "") << command[0];
    EXPECT_EQ(folder.Files(), std::vector<std::string>{c.file_name}) << command[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, EveryCommandRefusesBadInput,
    ::testing::Values(BadFile{"text_for_number", "d.csv", "time,state\n10,F\nten,F\n",
                              "d.csv, linia 3, coloana 1: \"ten\" nu este un numar"},
                      BadFile{"negative_time", "d.csv", "time,state\n-10,F\n",
                              "d.csv, linia 2, coloana 1: timpul -10 nu este mai mare decat 0"},
                      BadFile{"infinite_time", "d.csv", "time\n10\ninfinity\n",
                              "d.csv, linia 3, coloana 1: timpul nu este un numar finit"},
                      BadFile{"empty_csv", "d.csv", "", "d.csv: fisierul este gol"},
                      BadFile{"empty_lot", "LOTE", "",
                              "LOTE: fisierul este mai scurt decat un lot (1208 octeti)"},
                      BadFile{"truncated_record", "LOTT", std::string(1207, '\0'),
                              "LOTT: fisierul este mai scurt decat un lot (1208 octeti)"},
                      BadFile{"count_above_200", "LOTC", RecordWithFailureCount201(),
                              "LOTC: numarul de defectari sau de intervale este peste 200"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissingInput, IsRefusedByName) {
  CliFolder folder;
  const CliRun run = folder.Run({"analyze", "none.csv"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "fiabilitate-cli: none.csv: fisierul nu poate fi deschis\n");
  EXPECT_EQ(run.out, "");
}

TEST(FormatOption, OverridesTheNameRule) {
  CliFolder folder;
  folder.Write("data", "time\n10\nx\n");
  // By its name a lot file (and too short); as CSV its second row is wrong.
  EXPECT_EQ(folder.Run({"analyze", "data"}).err,
            "fiabilitate-cli: data: fisierul este mai scurt decat un lot (1208 octeti)\n");
  EXPECT_EQ(folder.Run({"analyze", "data", "--format", "csv"}).err,
            "fiabilitate-cli: data, linia 3, coloana 1: \"x\" nu este un numar\n");
  // The other direction: a lot record under a .csv name. The message about interval 2 and its
  // count of -1 shows that the bytes were read as a record.
  folder.WriteLot("lot.csv", GroupedLot(5, {{1, 10}, {-1, 10}}));
  EXPECT_EQ(folder.Run({"analyze", "lot.csv", "--format", "lot"}).err,
            "fiabilitate-cli: lot.csv: intervalul 2 are latimea 10 si -1 defectari\n");
}

}  // namespace
}  // namespace fiab::testing
