/*
 * Checks the CSV reader on texts it must take and on texts it must refuse, with the exact wording
 * of each refusal. The tables of GoodCase and BadCase feed two parameterised tests, and both send
 * a text through ReadEveryWay, so that reading whole and reading in pieces must agree. A refusal
 * is checked twice, as a message and as the line and column a program can read from it. The last
 * tests build files of many thousand rows and check order, quotes and line numbers far from the
 * start.
 */
#include "io/csv_sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "io/sample_equality.h"

namespace fiab::io {
namespace {

using analysis::EntryList;
using analysis::IntervalList;
using analysis::IntervalUnits;
using analysis::Observation;
using analysis::Sample;
using analysis::TimedList;
using analysis::TimedUnits;

// Short names keep the rows of the tables below close to the file rows they stand for.
constexpr Observation F = Observation::kFailure;
constexpr Observation S = Observation::kSuspension;

// A text that must be read, with the three lists it must give. Units with an exact time go to
// timed, those known only between two times to intervals.
struct GoodCase {
  // Becomes part of the test's name, so it must be unique within its table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string text;
  TimedList timed;
  IntervalList intervals;
  // The entry times above 0, each with the count of its row. It has a default because most forms
  // have no entry column and their rows leave it out.
  EntryList entries{};
};

// GoogleTest finds this by the type of its argument and prints the case's name instead of the
// contents of the struct.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

// Has no state of its own: it ties the test body to the tables, and each table row becomes a test
// of its own.
class CsvReadsForms : public ::testing::TestWithParam<GoodCase> {};

// A text is read as it is (one piece) and in pieces of every size, so that
// a piece ends after every line: each way must give the same.
std::vector<Result<Sample>> ReadEveryWay(const std::string& text) {
  // The reading of the whole text stands first, and the refusal test relies on that when it takes
  // the front result for its place.
  std::vector<Result<Sample>> results{ReadCsvSample(text, "d.csv")};
  // The index of a result is thus its piece size, with 0 for the whole text. The 12 bytes of
  // "10\n20.5\n3e2\n" give 13 results, an empty text only one. The work grows with the square of
  // the length, so this suits short texts only.
  for (std::size_t piece = 1; piece <= text.size(); ++piece) {
    results.push_back(ReadCsvSampleInPieces(text, "d.csv", piece));
  }
  return results;
}

TEST_P(CsvReadsForms, GivesTheRowsAsUnits) {
  const GoodCase& c = GetParam();
  const std::vector<Result<Sample>> results = ReadEveryWay(c.text);
  for (std::size_t way = 0; way < results.size(); ++way) {
    // A failure then names the piece size that caused it.
    SCOPED_TRACE(way);
    // Stops the test here, because the next line reads the sample out of the result.
    ASSERT_TRUE(results[way].has_value()) << results[way].reason();
    const Sample& sample = *results[way];
    EXPECT_EQ(sample.timed, c.timed);
    EXPECT_EQ(sample.intervals, c.intervals);
    EXPECT_EQ(sample.entries, c.entries);
  }
}

// The plain forms. One column needs no header and makes each row one failure. The state may be in
// either case, and a missing count is 1. With a semicolon or a tab as the separator a comma is the
// decimal sign, so "1,5;F" is a failure at 1.5. Empty lines, lines of blanks and lines that begin
// with # after optional blanks give no row. An interval without an end is a suspension at its
// start: "10,,7" goes to the timed list as 7 units at 10, not to the intervals.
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
        GoodCase{
            "largest_count", "time,state,count\n10,F,4294967295\n", {{10, F, 4294967295u}}, {}},
        GoodCase{"largest_interval_count",
                 "start,end,count\n0,1,4294967295\n1,,4294967295\n",
                 {{1, S, 4294967295u}},
                 {{0, 1, 4294967295u}}},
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

// Every kind of observation in the start,end,count form, mixed in one file;
// the entry column of the time,state form; the mode and stress columns,
// checked and left out of the sample, after the columns of either form.
INSTANTIATE_TEST_SUITE_P(
    MixedObservations, CsvReadsForms,
    ::testing::Values(
        GoodCase{"every_kind_in_one_file",
                 "start,end,count\n,10,2\n0,10,1\n12,12,3\n5,20,1\n30,,4\n",
                 {{12, F, 3}, {30, S, 4}},
                 {{0, 10, 2, true}, {0, 10, 1}, {5, 20, 1}}},
        GoodCase{"left_censored_with_decimal_comma",
                 "start;end;count\n;2,5;1\n",
                 {},
                 {{0, 2.5, 1, true}}},
        GoodCase{
            "exact_failure_at_a_quoted_start", "start,end,count\n\"7\",7,1\n", {{7, F, 1}}, {}},
        GoodCase{"entry_after_state",
                 "time,state,entry\n10,F,2\n20,S,0\n30,F,\n",
                 {{10, F, 1}, {20, S, 1}, {30, F, 1}},
                 {},
                 {{2, 1}}},
        GoodCase{"entry_after_count",
                 "time,state,count,entry\n10,F,3,2.5\n20,S,2,1\n",
                 {{10, F, 3}, {20, S, 2}},
                 {},
                 {{2.5, 3}, {1, 2}}},
        GoodCase{
            "entry_before_count", "time,state,entry,count\n10,F,4,5\n", {{10, F, 5}}, {}, {{4, 5}}},
        GoodCase{"mode_and_stress_after_time_state",
                 "time,state,count,entry,mode,stress\n10,F,2,1,\"uzura, rulment\",350.5\n"
                 "20,S,1,,,300\n",
                 {{10, F, 2}, {20, S, 1}},
                 {},
                 {{1, 2}}},
        GoodCase{"stress_before_mode", "time,state,stress,mode\n10,F,400,A\n", {{10, F, 1}}, {}},
        GoodCase{"mode_and_stress_after_intervals",
                 "start,end,count,mode,stress\n,5,1,A,300\n5,,2,B,300\n",
                 {{5, S, 2}},
                 {{0, 5, 1, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// For texts of more than one character, which the repeating constructor of std::string cannot
// build: 40 escaped quotes are 80 characters. A count of 0 gives an empty text.
std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

struct BadCase {
  const char* name;
  // A std::string and not a character pointer, because some cases hold zero bytes and give their
  // length explicitly; a pointer would end at the first of them.
  std::string text;
  // The whole refusal, compared letter by letter, so a change of wording in the reader has to be
  // made here as well.
  std::string message;
};

// Prints the name alone; some of the texts hold bytes that would garble the test log.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Shared by the five tables of refusals below, which differ only in the kind of fault they
// collect.
class CsvRefuses : public ::testing::TestWithParam<BadCase> {};

// The line and column a message names, if it names a place in the file.
std::optional<InputPlace> PlaceNamed(const std::string& message) {
  // Messages about the file as a whole, such as "d.csv: fisierul este gol", have no such part and
  // give no place.
  const std::size_t at = message.find(", linia ");
  if (at == std::string::npos) return std::nullopt;
  InputPlace place;
  // sscanf returns how many numbers it stored, so 2 means both were there. The conversions must
  // match the types of the two members, long for the line and std::size_t for the column. EXPECT
  // is used because ASSERT works only in functions that return void.
  EXPECT_EQ(
      std::sscanf(message.c_str() + at, ", linia %ld, coloana %zu", &place.line, &place.column), 2)
      << "a line without its column: " << message;
  return place;
}

// Each way of reading must give the same message, so a fault may not be reported with a line
// counted from the start of its piece, nor with a later fault in place of the first.
TEST_P(CsvRefuses, WithOneLineNamingFileLineAndColumn) {
  const BadCase& c = GetParam();
  const std::vector<Result<Sample>> results = ReadEveryWay(c.text);
  for (std::size_t way = 0; way < results.size(); ++way) {
    SCOPED_TRACE(way);
    // Must hold before reason() is asked for, and it also guarantees that the front result has a
    // refusal to read further down.
    ASSERT_FALSE(results[way].has_value());
    EXPECT_EQ(results[way].reason(), c.message);
  }
  // Looks at the expected text, which the loop has just matched with the results. Bytes of 0x80
  // and above fail whether char is signed or not: they are negative in one case and above 0x7E in
  // the other.
  EXPECT_TRUE(std::all_of(c.message.begin(), c.message.end(), [](char ch) {
    return ch >= 0x20 && ch < 0x7F;
  })) << "one line of printable text";
  // The place a program reads is the one the message names.
  const std::optional<InputPlace> named = PlaceNamed(c.message);
  // One result is enough here: the loop has compared the messages of all of them, and this adds
  // the place kept beside the message.
  const std::optional<InputPlace> place = results.front().refusal().place;
  // Either both have a place or neither has; without this stop the lines below could read an empty
  // optional.
  ASSERT_EQ(named.has_value(), place.has_value());
  if (named) {
    EXPECT_EQ(place->line, named->line);
    EXPECT_EQ(place->column, named->column);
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
                "d.csv, linia 2, coloana 4: randul are 4 coloane, antetul 3"},
        BadCase{"more_columns_than_any_form", "time,state\n1,F,1,2,3,4,5\n",
                "d.csv, linia 2, coloana 7: prea multe coloane"},
        BadCase{"unknown_header", "t,s\n1,F\n",
                "d.csv, linia 1, coloana 1: antet necunoscut \"t\"; aici se asteapta time sau "
                "start (antetul time,state[,count] sau start,end,count)"},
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
                "d.csv, linia 2, coloana 1: ghilimele deschise si neinchise"},
        BadCase{"unclosed_quote_in_second_column", "time,state\n10,F\n10,\"F\n\n",
                "d.csv, linia 3, coloana 2: ghilimele deschise si neinchise"},
        BadCase{"text_after_quote", "time\n\"10\"x\n",
                "d.csv, linia 2, coloana 1: text dupa ghilimelele de inchidere"},
        BadCase{"count_too_large", "time,state,count\n10,F,4294967296\n",
                "d.csv, linia 2, coloana 3: numarul de unitati \"4294967296\" este prea mare "
                "(cel mult 4294967295 pe un rand)"},
        BadCase{"interval_count_far_too_large", "start,end,count\n0,1,123456789012345678901234\n",
                "d.csv, linia 2, coloana 3: numarul de unitati \"123456789012345678901234\" este "
                "prea mare (cel mult 4294967295 pe un rand)"},
        BadCase{"negative_count", "time,state,count\n10,F,-4294967296\n",
                "d.csv, linia 2, coloana 3: numarul de unitati \"-4294967296\" nu este un intreg "
                "de cel putin 1"},
        BadCase{"interval_end_before_start", "start,end,count\n10,5,1\n",
                "d.csv, linia 2, coloana 2: sfarsitul intervalului nu este dupa inceputul lui"},
        BadCase{"interval_negative_start", "start,end,count\n-1,5,1\n",
                "d.csv, linia 2, coloana 1: timpul -1 este negativ"},
        BadCase{"suspension_at_zero", "start,end,count\n0,,1\n",
                "d.csv, linia 2, coloana 1: timpul 0 nu este mai mare decat 0"},
        BadCase{"line_counted_past_comments", "# c\n\ntime\n1\nx\n",
                "d.csv, linia 5, coloana 1: \"x\" nu este un numar"}),
    [](const auto& info) { return std::string(info.param.name); });

// A header that is not one of the forms is refused at its first wrong
// field, saying which names may stand there.
INSTANTIATE_TEST_SUITE_P(
    Headers, CsvRefuses,
    ::testing::Values(
        BadCase{"wrong_second_name", "time,status\n1,F\n",
                "d.csv, linia 1, coloana 2: antet necunoscut \"status\"; aici se asteapta state "
                "(antetul time,state[,count] sau start,end,count)"},
        BadCase{"wrong_third_name", "Time,State,number\n1,F,2\n",
                "d.csv, linia 1, coloana 3: antet necunoscut \"number\"; aici se asteapta count "
                "sau entry sau mode sau stress (antetul time,state[,count] sau start,end,count)"},
        BadCase{"column_named_twice", "time,state,entry,entry\n1,F,0,0\n",
                "d.csv, linia 1, coloana 4: antet necunoscut \"entry\"; aici se asteapta count "
                "sau mode sau stress (antetul time,state[,count] sau start,end,count)"},
        BadCase{"entry_in_intervals", "start,end,count,entry\n0,1,1,0\n",
                "d.csv, linia 1, coloana 4: antet necunoscut \"entry\"; aici se asteapta mode "
                "sau stress (antetul time,state[,count] sau start,end,count)"},
        BadCase{"every_column_and_one_more", "start,end,count,mode,stress,x\n0,1,1,a,1,2\n",
                "d.csv, linia 1, coloana 6: prea multe coloane"},
        BadCase{"wrong_name_of_intervals", "start;stop;count\n0;1;2\n",
                "d.csv, linia 1, coloana 2: antet necunoscut \"stop\"; aici se asteapta end "
                "(antetul time,state[,count] sau start,end,count)"},
        BadCase{"names_of_two_forms_mixed", "start,state\n1,F\n",
                "d.csv, linia 1, coloana 2: antet necunoscut \"state\"; aici se asteapta end "
                "(antetul time,state[,count] sau start,end,count)"},
        BadCase{"intervals_without_count", "start,end\n0,1\n",
                "d.csv, linia 1, coloana 3: antetul nu are coloana count (antetul "
                "time,state[,count] sau start,end,count)"},
        BadCase{"empty_name_after_comments", "# a test\n\ntime,\n1,F\n",
                "d.csv, linia 3, coloana 2: antet necunoscut \"\"; aici se asteapta state "
                "(antetul time,state[,count] sau start,end,count)"}),
    [](const auto& info) { return std::string(info.param.name); });

// What cannot be a unit's observation: an entry at or after its time, an
// interval that ends before it starts, a left-censored unit that failed by
// time 0, a row with neither end; a stress that is not above 0.
INSTANTIATE_TEST_SUITE_P(
    Observations, CsvRefuses,
    ::testing::Values(
        BadCase{"entry_at_the_time", "time,state,entry\n10,F,2\n10,S,10\n",
                "d.csv, linia 3, coloana 3: intrarea 10 nu este inainte de timpul unitatii 10"},
        BadCase{"entry_after_the_time", "time,state,count,entry\n10,F,1,12.5\n",
                "d.csv, linia 2, coloana 4: intrarea 12.5 nu este inainte de timpul unitatii "
                "10"},
        BadCase{"negative_entry", "time,state,entry\n10,F,-1\n",
                "d.csv, linia 2, coloana 3: timpul -1 este negativ"},
        BadCase{"entry_not_a_number", "time;state;entry\n10;F;x\n",
                "d.csv, linia 2, coloana 3: \"x\" nu este un numar"},
        BadCase{"interval_start_after_end", "start,end,count\n,5,1\n8,6,1\n",
                "d.csv, linia 3, coloana 2: sfarsitul intervalului nu este dupa inceputul lui"},
        BadCase{"left_censored_at_zero", "start,end,count\n,0,1\n",
                "d.csv, linia 2, coloana 2: o unitate defectata pana la sfarsit (inceputul gol) "
                "are sfarsitul 0"},
        BadCase{"exact_failure_at_zero", "start,end,count\n0,0,1\n",
                "d.csv, linia 2, coloana 2: timpul 0 nu este mai mare decat 0"},
        BadCase{"neither_start_nor_end", "start,end,count\n1,2,1\n,,1\n",
                "d.csv, linia 3, coloana 1: inceputul si sfarsitul sunt amandoua goale"},
        BadCase{"zero_stress", "time,state,stress\n10,F,0\n",
                "d.csv, linia 2, coloana 3: stresul \"0\" nu este un numar finit mai mare "
                "decat 0"},
        BadCase{"empty_stress", "start,end,count,stress\n0,1,1,\n",
                "d.csv, linia 2, coloana 4: stresul \"\" nu este un numar finit mai mare "
                "decat 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// RFC 4180 quotes: a doubled quote inside quotes is one quote of the field
// (so neither it nor a separator after it ends the field), and every line
// end inside quotes is a line of the file, so what follows names its own
// line. The refusals show what the field holds.
INSTANTIATE_TEST_SUITE_P(
    Quotes, CsvRefuses,
    ::testing::Values(
        BadCase{"doubled_quote_then_separator", "time,state\n\"1\"\",5\",F\n",
                "d.csv, linia 2, coloana 1: \"1\\\",5\" nu este un numar"},
        BadCase{"doubled_quotes_only", "time,state\n10,\"\"\"\"\"\"\n",
                "d.csv, linia 2, coloana 2: starea \"\\\"\\\"\" nu este F sau S"},
        BadCase{"doubled_quote_in_a_header", "time;\"sta\"\"te\"\n1;F\n",
                "d.csv, linia 1, coloana 2: antet necunoscut \"sta\\\"te\"; aici se asteapta "
                "state (antetul time,state[,count] sau start,end,count)"},
        BadCase{"separator_inside_quotes_of_the_first_row", "\"t\"\"i;me\",state\n1,F\n",
                "d.csv, linia 1, coloana 1: antet necunoscut \"t\\\"i;me\"; aici se asteapta time "
                "sau start (antetul time,state[,count] sau start,end,count)"},
        BadCase{"text_after_a_multi_line_field", "time,state\n\"1\n\n2\"x,F\n",
                "d.csv, linia 4, coloana 1: text dupa ghilimelele de inchidere"},
        BadCase{"separator_after_a_multi_line_field", "time,state\n\"1\r\n\",F;x\n",
                "d.csv, linia 3, coloana 2: separatorul ';' difera de cel de pe primul rand "
                "(',')"},
        BadCase{"column_after_a_multi_line_field", "time,state,count\n1,\"F\n\n\",1,9\n",
                "d.csv, linia 4, coloana 4: randul are 4 coloane, antetul 3"},
        BadCase{"unclosed_after_a_multi_line_field", "time,state\n\"1\n\",\"F\n",
                "d.csv, linia 3, coloana 2: ghilimele deschise si neinchise"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever a field holds, a refusal quotes at most 40 of its bytes, escaped,
// so it stays one line of printable text.
INSTANTIATE_TEST_SUITE_P(
    Excerpts, CsvRefuses,
    ::testing::Values(
        BadCase{"line_end_carriage_return_and_tab", "time,state\n10,\"F\t\r\n\"\n",
                "d.csv, linia 2, coloana 2: starea \"F\\t\\r\\n\" nu este F sau S"},
        BadCase{"nul_and_high_bytes", std::string("time,state\n10,\xC8\x99\0\x7F\\\n", 20),
                "d.csv, linia 2, coloana 2: starea \"\\xC8\\x99\\x00\\x7F\\\\\" nu este F "
                "sau S"},
        BadCase{"nul_in_one_column", std::string("time\n1\0002\n", 9),
                "d.csv, linia 2, coloana 1: \"1\\x002\" nu este un numar"},
        BadCase{"utf16_header", std::string("\xFF\xFEt\0i\0m\0e\0\n\0001\0\n\0", 16),
                "d.csv, linia 1, coloana 1: antet necunoscut \"\\xFF\\xFEt\\x00i\\x00m\\x00e"
                "\\x00\"; aici se asteapta time sau start (antetul time,state[,count] sau "
                "start,end,count)"},
        BadCase{"long_field", "time\n" + std::string(100, 'x') + "\n",
                "d.csv, linia 2, coloana 1: \"" + std::string(40, 'x') + "...\" nu este un numar"},
        BadCase{"long_quoted_field_of_doubled_quotes", "time\n\"" + std::string(100, '"') + "\"\n",
                "d.csv, linia 2, coloana 1: \"" + Repeated("\\\"", 40) + "...\" nu este un numar"},
        BadCase{"long_negative_time", "time\n-" + std::string(60, '0') + "1\n",
                "d.csv, linia 2, coloana 1: timpul -" + std::string(39, '0') +
                    "... nu este mai mare decat 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lists of a lot record end at 200 entries; a CSV sample has no such limit.
TEST(CsvSize, ReadsFarMoreThanTwoHundredRows) {
  std::string text = "time,state\n";
  // Each fifth row is a suspension, so row 5000, the last one, is too.
  for (int i = 1; i <= 5000; ++i) text += std::to_string(i) + (i % 5 == 0 ? ",S\n" : ",F\n");
  const Result<Sample> result = ReadCsvSample(text, "d.csv");
  ASSERT_TRUE(result.has_value());
  const Sample& sample = *result;
  // Stops the test when rows are missing, as index 4999 would then lie outside the list.
  ASSERT_EQ(sample.timed.size(), 5000u);
  EXPECT_EQ(sample.timed[4999].time, 5000);
  EXPECT_EQ(sample.timed[4999].observation, S);
}

// A file of many rows is read in pieces, side by side: every row of every
// piece must come out in order whatever form it has, and a fault far into
// the file must still name its own line.
struct LargeFile {
  // Starts with the header, so rows can be appended at once.
  std::string text = "time,state,count\n";
  // The units the text must give, in the order of its rows.
  TimedList expected;
  // Counts the lines of the text. It starts at 1 for the header and must grow with each line end
  // added, because a test derives the line of a fault from it.
  long lines = 1;
};

// Writes rows in four spellings in turn, with the same time for a row number whichever spelling it
// gets, and notes the unit each must give. States and spellings repeat with different periods, 3
// and 4, so each spelling occurs with both states.
LargeFile ManyRowsOfEveryForm(int rows) {
  LargeFile file;
  for (int i = 1; i <= rows; ++i) {
    // A quarter has an exact binary form, so the times read can be compared for equality, without
    // a tolerance.
    const double time = i + 0.25;
    const Observation state = i % 3 == 0 ? S : F;
    // The two letters differ in case as well, so both cases are read in the large file too.
    const std::string letter = state == S ? "s" : "F";
    const std::string number = std::to_string(i);
    std::string& text = file.text;
    switch (i % 4) {
      case 0:
        // Row 4 is "4.25,F,1".
        text.append(number).append(".25,").append(letter).append(",1\n");
        break;
      case 1:
        // Blanks round the fields, a trailing zero and a carriage return before the line end: row
        // 1 is " 1.250 , F ,2" and must still be 1.25.
        text.append(" ").append(number).append(".250 , ").append(letter).append(" ,2\r\n");
        break;
      case 2:
        // A plus sign and an exponent: row 2 is 2 * 100 + 25 = 225, written "+225e-2", which is
        // 2.25. The product is an int, which leaves room for about 21 million rows.
        text.append("+").append(std::to_string(i * 100 + 25)).append("e-2,").append(letter);
        text.append(",3\n");
        break;
      default:
        // Row 3 is "3.25,s,4", the plain spelling again but with a suspension and another count.
        text.append(number).append(".25,").append(letter).append(",4\n");
        break;
    }
    // The counts follow the switch above: remainders 0, 1, 2 and 3 give 1, 2, 3 and 4. A change to
    // one must be made in the other.
    file.expected.push_back({time, state, static_cast<std::uint32_t>(i % 4 == 0 ? 1 : i % 4 + 1)});
    ++file.lines;
    // Lines without a unit in between: an empty one after row 5000, a comment after row 10000, and
    // so on in turn. They add to the line count but not to the expected units, so a reader that
    // took row numbers for line numbers would be found out.
    if (i % 5000 == 0) {
      file.text += i % 10000 == 0 ? "# a note\n" : "\n";
      ++file.lines;
    }
  }
  return file;
}

// Equality of the lists covers the order as well, so pieces joined in the wrong order, or a row
// lost or read twice where two pieces meet, fail the test.
TEST(CsvLargeFile, ReadsEveryRowOfEveryPieceInOrder) {
  const LargeFile file = ManyRowsOfEveryForm(120000);
  const Result<Sample> result = ReadCsvSample(file.text, "d.csv");
  ASSERT_TRUE(result.has_value()) << result.reason();
  EXPECT_EQ(result->timed, file.expected);
}

// A line end inside quotes does not end a row, so a file with quotes cannot simply be cut at its
// line ends. Here the only quotes come after 60000 plain rows, and the rows before them must still
// come out once each and in order.
TEST(CsvLargeFile, ReadsAFileWithQuotesInOneRun) {
  LargeFile file = ManyRowsOfEveryForm(60000);
  file.text += "\"7.5\",\"S\",\"2\"\n";
  // The time is below those of most rows before it and still stands last: rows keep the order of
  // the file and are not sorted.
  file.expected.push_back({7.5, S, 2});
  const Result<Sample> result = ReadCsvSample(file.text, "d.csv");
  ASSERT_TRUE(result.has_value()) << result.reason();
  EXPECT_EQ(result->timed, file.expected);
}

TEST(CsvLargeFile, NamesTheLineOfAFaultFarIntoTheFile) {
  // The same fault bare and in quotes: the second makes it a file with quotes, and the message
  // must be the same, since the quotes are not part of the field.
  for (const std::string& ending : {std::string("x,F,1\n"), std::string("\"x\",F,1\n")}) {
    LargeFile file = ManyRowsOfEveryForm(120000);
    // A good row follows, so the fault is not simply on the last line of the file.
    file.text += ending + "5,F,1\n";
    const Result<Sample> result = ReadCsvSample(file.text, "d.csv");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.reason(), "d.csv, linia " + std::to_string(file.lines + 1) +
                                   ", coloana 1: \"x\" nu este un numar");
  }
}

}  // namespace
}  // namespace fiab::io
