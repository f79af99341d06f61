/*
 * Runs the companion's report command and the program itself on the same lot bytes and requires
 * the report's lines to stand, in a row, on the program's console. The companion runs first,
 * because its output tells whether the program will ask for R and so which keys the script must
 * hold. Both outputs are cut into lines and stripped of trailing blanks before they are compared.
 * A separate test checks that bad arguments and a bad lot end with exit code 2 and one exact
 * message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "companion/cli_run.h"
#include "data/lot_fixtures.h"
#include "support/headless_run.h"
#include "support/lot_builders.h"

namespace fiab::testing {
namespace {

// The console lines the report leaves out: notices to wait or to press a key.
const std::vector<std::string> kWaitLines{" Asteptati !   Calculez.", " Apasati o tasta",
                                          " Pentru continuare apasati ENTER"};

// Strips blanks only, so a form feed survives and can still be recognised as a cleared console.
std::string TrimmedRight(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// A final newline adds no empty line, but empty lines inside the text are kept: "a \n\nb\n" gives
// "a", "" and "b". Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // Without a further newline, end - at is a huge count, which substr cuts down to the rest of
    // the text.
    lines.push_back(TrimmedRight(text.substr(at, end - at)));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

struct ReportCase {
  const char* name;
  std::optional<std::string> sample_lot;  // a lot of workspace/, or
  TestLot lot;                            // this one
  char answer;                            // to the review's p/n question; 0: none asked
  // Kept as text, because the same characters go to --R and to the keyboard; "8e-1" has to be read
  // alike by both.
  std::string typed_r;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

TestLot LotOf(const ReportCase& c) {
  if (!c.sample_lot) return c.lot;
  return testing::WorkspaceLot(*c.sample_lot).value();
}

// Whether the report goes on past the quantile prompt.
enum class AsksR { kYes, kNo };

// The keys of the program's own path: load the lot, answer the review, the
// review's and the report's page pauses, R when asked, and the closing key.
std::string KeysFor(const ReportCase& c, const TestLot& lot, AsksR asks_r) {
  std::string keys(kToLoad);
  keys += "LOT<enter>";
  // A lot holds either failure times or intervals, and the number of pauses depends on the one it
  // lists.
  const int listed = EntriesOf(HoldsFailureTimes(lot) ? lot.FailureCount : lot.IntervalCount);
  if (c.answer != 0) keys += c.answer;
  // The review pauses after each full page and once at its end: 4 entries need 4 / 22 + 1 = 1 key,
  // 23 entries need 2.
  keys += std::string(static_cast<std::size_t>(listed / 22) + 1, ' ');
  const bool weibull = c.answer == 'p';
  // The pointwise report pauses only at its page breaks, so 4 entries need no key and 23 need one.
  // The Weibull report gets no such keys.
  if (!weibull) keys += std::string(static_cast<std::size_t>(listed / 22), ' ');
  // When R is asked, the first enter ends the typed value and the second closes the report;
  // otherwise one space closes it.
  keys += asks_r == AsksR::kYes ? c.typed_r + "<enter><enter>" : " ";
  return keys;
}

class ReportCommand : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportCommand, PrintsTheProgramsConsoleLineByLine) {
  const ReportCase& c = GetParam();
  const TestLot lot = LotOf(c);
  const LotRecord record = EncodeLotRecord(lot);
  // The size is passed because the record is binary and may hold zero bytes.
  const std::string bytes(reinterpret_cast<const char*>(record.data()), record.size());

  CliFolder folder;
  folder.Write("LOT", bytes);
  std::vector<std::string> args{"report", "LOT", "--R", c.typed_r};
  if (c.answer != 0) args.insert(args.end(), {"--estimation", std::string(1, c.answer)});
  const CliRun cli = folder.Run(args);
  ASSERT_EQ(cli.exit_code, 0) << cli.err;
  EXPECT_EQ(cli.err, "");
  const std::vector<std::string> report = Lines(cli.out);
  // An empty report would match at every position of the console and prove nothing.
  ASSERT_FALSE(report.empty());

  const std::filesystem::path work = ScratchDir("program");
  std::ofstream(work / "LOT", std::ios::binary) << bytes;
  const AsksR asks_r = cli.out.find(" Cuantila") != std::string::npos ? AsksR::kYes : AsksR::kNo;
  const ScriptRun program = RunScript(KeysFor(c, lot, asks_r), work);
  std::vector<std::string> console;
  for (const std::string& line : program.console) {
    const std::string trimmed = TrimmedRight(line);
    // The notices are compared after trimming, since kWaitLines holds them without trailing
    // blanks; their leading blanks do count.
    if (std::find(kWaitLines.begin(), kWaitLines.end(), trimmed) == kWaitLines.end()) {
      console.push_back(trimmed);
    }
  }
  // The last place where the console holds the report's lines in a row.
  std::optional<std::size_t> start;
  // The bound is written as a sum because console.size() - report.size() would wrap round if the
  // console were the shorter. It also keeps std::equal inside the console.
  for (std::size_t at = 0; at + report.size() <= console.size(); ++at) {
    if (std::equal(report.begin(), report.end(), console.begin() + static_cast<long>(at)))
      start = at;
  }
  ASSERT_TRUE(start.has_value()) << "console:\n"
                                 << program.ConsoleText() << "\nreport:\n"
                                 << cli.out;
  // The report begins on a cleared console, or right after the review.
  ASSERT_GT(*start, 0u);
  // The check above makes this index valid: with a start of 0 it would wrap round.
  const std::string& before = console[*start - 1];
  EXPECT_TRUE(before == "\f" || before.starts_with("Dintr-un lot de ")) << before;
  // Nothing but empty rows after its last result line.
  for (std::size_t at = *start + report.size(); at < console.size(); ++at) {
    EXPECT_EQ(console[at], "") << "console row " << at << " after the report";
  }
}

// The arrays are filled from index 1. With 23 entries, 23 / 22 is 1, so the review and the report
// each get a page-break key.
TestLot TwentyThreeFailures() {
  TestLot lot = FailureTimeLot(30, {});
  for (int i = 1; i <= 23; ++i) lot.FailureTimes[i] = static_cast<std::int16_t>(10 * i);
  // The lot was built from an empty list, so its count has to be set by hand.
  lot.FailureCount = 23;
  return lot;
}

// The failures run 1, 2, 3, 0 and again, so every fourth interval has none. They sum to 5 x 6 + 1
// + 2 + 3 = 36, below the 100 the lot is built with.
TestLot TwentyThreeIntervals() {
  TestLot lot = GroupedLot(100, {});
  for (int i = 1; i <= 23; ++i) {
    lot.IntervalWidths[i] = 50;
    lot.IntervalFailures[i] = static_cast<std::int16_t>(i % 4);
  }
  lot.IntervalCount = 23;
  return lot;
}

// Cases with a sample lot leave the lot itself empty, as LotOf looks at the sample first. Interval
// lots carry answer 0, so neither the --estimation option nor the p/n key is sent.
INSTANTIATE_TEST_SUITE_P(
    Lots, ReportCommand,
    ::testing::Values(
        ReportCase{"LOTP_pointwise", "LOTP", {}, 'n', "0.5"},
        ReportCase{"LOTP_as_weibull", "LOTP", {}, 'p', "0.9"},
        ReportCase{"LOTI_grouped", "LOTI", {}, 0, "0.6"},
        ReportCase{"LOTW1_weibull", "LOTW1", {}, 'p', "0.5"},
        ReportCase{"LOTW1_pointwise", "LOTW1", {}, 'n', "0.25"},
        ReportCase{"LOTW2_rejected", "LOTW2", {}, 'p', "0.5"},
        ReportCase{"four_failures", std::nullopt, FailureTimeLot(4, {10, 20, 30, 40}), 'n', "0.1"},
        ReportCase{"negative_r", std::nullopt, FailureTimeLot(4, {10, 20, 30, 40}), 'n', "-1"},
        ReportCase{"r_typed_with_exponent", std::nullopt, FailureTimeLot(4, {10, 20, 30, 40}), 'n',
                   "8e-1"},
        ReportCase{"three_intervals", std::nullopt, GroupedLot(10, {{2, 100}, {3, 100}, {5, 200}}),
                   0, "1"},
        ReportCase{"page_pauses_failures", std::nullopt, TwentyThreeFailures(), 'n', "0.3"},
        ReportCase{"page_pauses_intervals", std::nullopt, TwentyThreeIntervals(), 0, "0.7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCommandRefuses, AnRTheProgramWouldAskAgainAndABadLot) {
  CliFolder folder;
  folder.WriteLot("LOT", FailureTimeLot(4, {10, 20, 30, 40}));
  // Ten bytes, far below the 1208 of a whole lot.
  folder.Write("SHORT", std::string(10, '\0'));
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"report", "LOT", "--R", "half"},
       "fiabilitate-cli: --R: \"half\" nu este primit de raport (programul ar cere R din nou)\n"},
      {{"report", "LOT", "--R", "0 5"},
       "fiabilitate-cli: --R: \"0 5\" nu este o valoare tastata fara spatii\n"},
      {{"report", "LOT"}, "fiabilitate-cli: report: lipseste --R r\n"},
      {{"report", "SHORT", "--R", "0.5"},
       "fiabilitate-cli: SHORT: fisierul este mai scurt decat un lot (1208 octeti)\n"},
      {{"report", "LOT", "--R", "0.5", "--estimation", "x"},
       "fiabilitate-cli: --estimation: \"x\" nu este unul din p|n\n"},
  };
  for (const auto& [args, message] : cases) {
    const CliRun run = folder.Run(args);
    EXPECT_EQ(run.exit_code, 2) << args[2];
    EXPECT_EQ(run.err, message);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace fiab::testing
