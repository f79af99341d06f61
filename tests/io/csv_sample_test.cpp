#include "io/csv_sample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/sample_equality.h"

namespace fiab::io {
namespace {

using analysis::IntervalList;
using analysis::IntervalUnits;
using analysis::Observation;
using analysis::Sample;
using analysis::TimedList;
using analysis::TimedUnits;

constexpr Observation F = Observation::kFailure;
constexpr Observation S = Observation::kSuspension;

struct GoodCase {
  const char* name;
  std::string text;
  TimedList timed;
  IntervalList intervals;
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class CsvReadsForms : public ::testing::TestWithParam<GoodCase> {};

// A text is read as it is (one piece) and in pieces of every size, so that
// a piece ends after every line: each way must give the same.
std::vector<Result<Sample>> ReadEveryWay(const std::string& text) {
  std::vector<Result<Sample>> results{ReadCsvSample(text, "d.csv")};
  for (std::size_t piece = 1; piece <= text.size(); ++piece) {
    results.push_back(ReadCsvSampleInPieces(text, "d.csv", piece));
  }
  return results;
}

TEST_P(CsvReadsForms, GivesTheRowsAsUnits) {
  const GoodCase& c = GetParam();
  const std::vector<Result<Sample>> results = ReadEveryWay(c.text);
  for (std::size_t way = 0; way < results.size(); ++way) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(results[way].has_value()) << results[way].reason();
    const Sample& sample = *results[way];
    EXPECT_EQ(sample.timed, c.timed);
    EXPECT_EQ(sample.intervals, c.intervals);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CsvReadsForms,
    ::testing::Values(
        GoodCase{
            "one_column_no_header", "10\n20.5\n3e2\n", {{10, F, 1}, {20.5, F, 1}, {300, F, 1}}, {}},
        GoodCase{"one_column_header", "time\n10\n20\n", {{10, F, 1}, {20, F, 1}}, {}},
        GoodCase{"time_state",
                 "time,state\n10,F\n20,s\n30,f\n",
                 {{10, F, 1}, {20, S, 1}, {30, F, 1}},
                 {}},
        GoodCase{"header_any_case", "TIME,State,Count\n10,F,3\n", {{10, F, 3}}, {}},
        GoodCase{
            "count_repeats", "time,state,count\n10,F,2\n20,S,5\n", {{10, F, 2}, {20, S, 5}}, {}},
        GoodCase{"semicolon_decimal_comma",
                 "time;state\n1,5;F\n2,25;S\n",
                 {{1.5, F, 1}, {2.25, S, 1}},
                 {}},
        GoodCase{"tab_decimal_comma", "time\tstate\n1,5\tF\n", {{1.5, F, 1}}, {}},
        GoodCase{"crlf_and_blanks", "time,state\r\n 10 , F \r\n", {{10, F, 1}}, {}},
        GoodCase{
            "comments_and_empty_lines", "# a test\n\ntime,state\n#x\n10,F\n\n", {{10, F, 1}}, {}},
        GoodCase{"blanks_returns_and_indented_comments",
                 "time,state\n  \r \r\n   # note, F\n10,F\n \r\n\r",
                 {{10, F, 1}},
                 {}},
        GoodCase{"quoted_fields", "\"time\",\"state\"\n\"10\",\"F\"\n", {{10, F, 1}}, {}},
        GoodCase{"quoted_separator_is_data", "\"time\";state\n\"1,5\";F\n", {{1.5, F, 1}}, {}},
        GoodCase{"byte_order_mark", "\xEF\xBB\xBFtime;state\n10;F\n", {{10, F, 1}}, {}},
        GoodCase{"no_final_line_end", "time,state\n10,F", {{10, F, 1}}, {}},
        GoodCase{
            "intervals", "start,end,count\n0,10,2\n10,25.5,1\n", {}, {{0, 10, 2}, {10, 25.5, 1}}},
        GoodCase{
            "interval_open_end", "start,end,count\n0,10,2\n10,,7\n", {{10, S, 7}}, {{0, 10, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::string text;
  std::string message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class CsvRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(CsvRefuses, WithOneLineNamingFileLineAndColumn) {
  const BadCase& c = GetParam();
  const std::vector<Result<Sample>> results = ReadEveryWay(c.text);
  for (std::size_t way = 0; way < results.size(); ++way) {
    SCOPED_TRACE(way);
    ASSERT_FALSE(results[way].has_value());
    EXPECT_EQ(results[way].reason(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, CsvRefuses,
    ::testing::Values(
        BadCase{"empty_file", "", "d.csv: fisierul este gol"},
        BadCase{"only_comments", "# nothing\n\n", "d.csv: fisierul este gol"},
        BadCase{"header_only", "time,state\n", "d.csv: fisierul nu contine nicio unitate"},
        BadCase{"text_for_number", "time,state\n10,F\nabc,F\n",
                "d.csv, linia 3, coloana 1: \"abc\" nu este un numar"},
        BadCase{"negative_time", "time\n-3\n",
                "d.csv, linia 2, coloana 1: timpul -3 nu este mai mare decat 0"},
        BadCase{"zero_time", "10\n0\n",
                "d.csv, linia 2, coloana 1: timpul 0 nu este mai mare decat 0"},
        BadCase{"infinite_time", "time\ninf\n",
                "d.csv, linia 2, coloana 1: timpul nu este un numar finit"},
        BadCase{"nan_time", "time\nnan\n",
                "d.csv, linia 2, coloana 1: timpul nu este un numar finit"},
        BadCase{"huge_time", "time\n1e400\n",
                "d.csv, linia 2, coloana 1: \"1e400\" nu este un numar"},
        BadCase{"bad_state", "time,state\n10,X\n",
                "d.csv, linia 2, coloana 2: starea \"X\" nu este F sau S"},
        BadCase{
            "count_zero", "time,state,count\n10,F,0\n",
            "d.csv, linia 2, coloana 3: numarul de unitati \"0\" nu este un intreg de cel putin 1"},
        BadCase{"count_fraction", "time,state,count\n10,F,1.5\n",
                "d.csv, linia 2, coloana 3: numarul de unitati \"1.5\" nu este un intreg de cel "
                "putin 1"},
        BadCase{"too_few_columns", "time,state\n10\n",
                "d.csv, linia 2, coloana 2: randul are 1 coloane, antetul 2"},
        BadCase{"too_many_columns", "time,state,count\n1,F,1,9\n",
                "d.csv, linia 2, coloana 4: prea multe coloane"},
        BadCase{
            "unknown_header", "t,s\n1,F\n",
            "d.csv, linia 1, coloana 1: antet necunoscut \"t\"; se asteapta time,state[,count] sau "
            "start,end,count"},
        BadCase{
            "data_without_header", "10,F\n",
            "d.csv, linia 1, coloana 1: lipseste antetul time,state[,count] sau start,end,count"},
        BadCase{"mixed_separators", "time,state\n10;F\n",
                "d.csv, linia 2, coloana 1: separatorul ';' difera de cel de pe primul rand (',')"},
        BadCase{"separator_in_one_column", "time\n10,5\n",
                "d.csv, linia 2, coloana 1: separatorul ',' difera de cel de pe primul rand "
                "(niciunul)"},
        BadCase{"decimal_comma_with_comma_separator", "time,state\n1,5,F\n",
                "d.csv, linia 2, coloana 3: randul are 3 coloane, antetul 2"},
        BadCase{"unclosed_quote", "time\n\"10\n",
                "d.csv, linia 2: ghilimele deschise si neinchise"},
        BadCase{"text_after_quote", "time\n\"10\"x\n",
                "d.csv, linia 2: text dupa ghilimelele de inchidere"},
        BadCase{"interval_end_before_start", "start,end,count\n10,5,1\n",
                "d.csv, linia 2, coloana 2: sfarsitul intervalului nu este dupa inceputul lui"},
        BadCase{"interval_negative_start", "start,end,count\n-1,5,1\n",
                "d.csv, linia 2, coloana 1: timpul -1 este negativ"},
        BadCase{"suspension_at_zero", "start,end,count\n0,,1\n",
                "d.csv, linia 2, coloana 1: timpul 0 nu este mai mare decat 0"},
        BadCase{"line_counted_past_comments", "# c\n\ntime\n1\nx\n",
                "d.csv, linia 5, coloana 1: \"x\" nu este un numar"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvSize, ReadsFarMoreThanTwoHundredRows) {
  std::string text = "time,state\n";
  for (int i = 1; i <= 5000; ++i) text += std::to_string(i) + (i % 5 == 0 ? ",S\n" : ",F\n");
  const Result<Sample> result = ReadCsvSample(text, "d.csv");
  ASSERT_TRUE(result.has_value());
  const Sample& sample = *result;
  ASSERT_EQ(sample.timed.size(), 5000u);
  EXPECT_EQ(sample.timed[4999].time, 5000);
  EXPECT_EQ(sample.timed[4999].observation, S);
}

// A file of many rows is read in pieces, side by side: every row of every
// piece must come out in order whatever form it has, and a fault far into
// the file must still name its own line.
struct LargeFile {
  std::string text = "time,state,count\n";
  TimedList expected;
  long lines = 1;
};

LargeFile ManyRowsOfEveryForm(int rows) {
  LargeFile file;
  for (int i = 1; i <= rows; ++i) {
    const double time = i + 0.25;
    const Observation state = i % 3 == 0 ? S : F;
    const std::string letter = state == S ? "s" : "F";
    const std::string number = std::to_string(i);
    std::string& text = file.text;
    switch (i % 4) {
      case 0:
        text.append(number).append(".25,").append(letter).append(",1\n");
        break;
      case 1:
        text.append(" ").append(number).append(".250 , ").append(letter).append(" ,2\r\n");
        break;
      case 2:
        text.append("+").append(std::to_string(i * 100 + 25)).append("e-2,").append(letter);
        text.append(",3\n");
        break;
      default:
        text.append(number).append(".25,").append(letter).append(",4\n");
        break;
    }
    file.expected.push_back({time, state, static_cast<std::uint32_t>(i % 4 == 0 ? 1 : i % 4 + 1)});
    ++file.lines;
    if (i % 5000 == 0) {
      file.text += i % 10000 == 0 ? "# a note\n" : "\n";
      ++file.lines;
    }
  }
  return file;
}

TEST(CsvLargeFile, ReadsEveryRowOfEveryPieceInOrder) {
  const LargeFile file = ManyRowsOfEveryForm(120000);
  const Result<Sample> result = ReadCsvSample(file.text, "d.csv");
  ASSERT_TRUE(result.has_value()) << result.reason();
  EXPECT_EQ(result->timed, file.expected);
}

TEST(CsvLargeFile, ReadsAFileWithQuotesInOneRun) {
  LargeFile file = ManyRowsOfEveryForm(60000);
  file.text += "\"7.5\",\"S\",\"2\"\n";
  file.expected.push_back({7.5, S, 2});
  const Result<Sample> result = ReadCsvSample(file.text, "d.csv");
  ASSERT_TRUE(result.has_value()) << result.reason();
  EXPECT_EQ(result->timed, file.expected);
}

TEST(CsvLargeFile, NamesTheLineOfAFaultFarIntoTheFile) {
  for (const std::string& ending : {std::string("x,F,1\n"), std::string("\"x\",F,1\n")}) {
    LargeFile file = ManyRowsOfEveryForm(120000);
    file.text += ending + "5,F,1\n";
    const Result<Sample> result = ReadCsvSample(file.text, "d.csv");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.reason(), "d.csv, linia " + std::to_string(file.lines + 1) +
                                            ", coloana 1: \"x\" nu este un numar");
  }
}

}  // namespace
}  // namespace fiab::io
