#include "io/csv_sample.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "base/parallel_blocks.h"
#include "io/csv_rows.h"
#include "io/field_excerpt.h"
#include "io/plain_csv_row.h"

namespace fiab::io {
namespace {

using analysis::IntervalUnits;
using analysis::Observation;
using analysis::Sample;
using analysis::TimedUnits;

// Where a run of rows goes: places enough for one row a line, filled in
// order (a layout of intervals may also give timed rows, its open ends).
struct RowSink {
  TimedUnits* timed = nullptr;
  IntervalUnits* intervals = nullptr;
  std::size_t timed_count = 0;
  std::size_t interval_count = 0;

  void Add(const TimedUnits& units) { timed[timed_count++] = units; }
  void Add(const IntervalUnits& units) { intervals[interval_count++] = units; }
};

// The three layouts a file can have, told apart by its header.
enum class Layout { kOneColumn, kTimeState, kTimeStateCount, kStartEndCount };

// The headers, one row a layout: its column names in order, "" past its last.
constexpr std::array<std::pair<std::array<std::string_view, kMaxColumns>, Layout>, 4> kHeaders{{
    {{"time", "", ""}, Layout::kOneColumn},
    {{"time", "state", ""}, Layout::kTimeState},
    {{"time", "state", "count"}, Layout::kTimeStateCount},
    {{"start", "end", "count"}, Layout::kStartEndCount},
}};
constexpr const char* kHeaderForms = "time,state[,count] sau start,end,count";

// Whether the row's fields before `column` are the header's names there.
bool AgreesBefore(const Row& row, const std::array<std::string_view, kMaxColumns>& names,
                  std::size_t column) {
  for (std::size_t i = 0; i < column; ++i) {
    if (!SameLetters(row.fields[i].text, names[i])) return false;
  }
  return true;
}

class SampleBuilder {
 public:
  SampleBuilder(const RowScanner& scanner, char separator)
      : scanner_(scanner), separator_(separator) {}

  // The header's layout, or none when the first row is data of one column.
  // Column by column, the headers that agree with the fields before allow
  // some names there; the first field that none of them allows is the one
  // that is wrong.
  Status ReadHeader(const Row& row, Layout& layout, bool& is_data) {
    double first = 0;
    if (ParseReal(row.fields[0].text, first)) {
      if (row.field_count != 1) {
        return scanner_.At(row.line, 1, std::string("lipseste antetul ") + kHeaderForms);
      }
      layout = Layout::kOneColumn;
      is_data = true;
      return {};
    }
    for (std::size_t column = 0; column < row.field_count; ++column) {
      const Field& field = row.fields[column];
      std::vector<std::string_view> allowed;
      for (const auto& [names, header_layout] : kHeaders) {
        const std::string_view name = names[column];
        if (!name.empty() && AgreesBefore(row, names, column) &&
            std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
          allowed.push_back(name);
        }
      }
      if (std::none_of(allowed.begin(), allowed.end(),
                       [&](std::string_view name) { return SameLetters(field.text, name); })) {
        std::string names_there;
        for (const std::string_view name : allowed) {
          names_there += (names_there.empty() ? "" : " sau ") + std::string(name);
        }
        return scanner_.At(field.line, column + 1,
                           "antet necunoscut " + Shown(field) + "; aici se asteapta " +
                               names_there + " (antetul " + kHeaderForms + ")");
      }
    }
    const std::size_t columns = row.field_count;
    for (const auto& [names, header_layout] : kHeaders) {
      if (AgreesBefore(row, names, columns) && (columns == kMaxColumns || names[columns].empty())) {
        layout = header_layout;
        is_data = false;
        return {};
      }
    }
    // Every field is a right name, but the header stops short of its last.
    const auto short_header =
        std::find_if(kHeaders.begin(), kHeaders.end(),
                     [&](const auto& header) { return AgreesBefore(row, header.first, columns); });
    return scanner_.At(row.line, columns + 1,
                       "antetul nu are coloana " + std::string(short_header->first[columns]) +
                           " (antetul " + kHeaderForms + ")");
  }

  Status AddRow(const Row& row, Layout layout, RowSink& sink) const {
    const std::size_t expected = layout == Layout::kOneColumn   ? 1
                                 : layout == Layout::kTimeState ? 2
                                                                : 3;
    for (std::size_t i = 0; i < row.field_count; ++i) {
      if (Status error = CheckSeparator(row, i); !error) return error;
    }
    if (row.field_count != expected) {
      return scanner_.At(row.line, std::min(row.field_count, expected) + 1,
                         "randul are " + std::to_string(row.field_count) + " coloane, antetul " +
                             std::to_string(expected));
    }
    switch (layout) {
      case Layout::kOneColumn:
      case Layout::kTimeState:
      case Layout::kTimeStateCount:
        return AddTimedRow(row, layout, sink);
      case Layout::kStartEndCount:
        return AddIntervalRow(row, sink);
    }
    return {};
  }

 private:
  // A field of an unquoted row that holds another separator than the first
  // row's: the file mixes separators.
  Status CheckSeparator(const Row& row, std::size_t index) const {
    const Field& field = row.fields[index];
    if (field.quoted) return {};
    for (const char candidate : kSeparators) {
      const bool decimal_comma =
          candidate == ',' && separator_ != ',' && separator_ != kNoSeparator;
      if (candidate != separator_ && !decimal_comma &&
          field.text.find(candidate) != std::string_view::npos) {
        return scanner_.At(field.line, index + 1,
                           "separatorul " + SeparatorName(candidate) +
                               " difera de cel de pe primul rand (" + SeparatorName(separator_) +
                               ")");
      }
    }
    return {};
  }

  Status AddTimedRow(const Row& row, Layout layout, RowSink& sink) const {
    TimedUnits units{0, Observation::kFailure, 1};
    if (Status error = ReadTime(row, 0, TimeFloor::kAboveZero, units.time); !error) return error;
    if (layout != Layout::kOneColumn) {
      const Field& state = row.fields[1];
      if (SameLetters(state.text, "f")) {
        units.observation = Observation::kFailure;
      } else if (SameLetters(state.text, "s")) {
        units.observation = Observation::kSuspension;
      } else {
        return scanner_.At(state.line, 2, "starea " + Shown(state) + " nu este F sau S");
      }
    }
    if (layout == Layout::kTimeStateCount) {
      if (Status error = ReadCount(row, 2, units.count); !error) return error;
    }
    sink.Add(units);
    return {};
  }

  Status AddIntervalRow(const Row& row, RowSink& sink) const {
    double start = 0;
    std::uint32_t count = 0;
    const bool open_end = row.fields[1].text.empty() && !row.fields[1].quoted;
    const TimeFloor floor = open_end ? TimeFloor::kAboveZero : TimeFloor::kZeroAllowed;
    if (Status error = ReadTime(row, 0, floor, start); !error) return error;
    if (Status error = ReadCount(row, 2, count); !error) return error;
    if (open_end) {
      sink.Add(TimedUnits{start, Observation::kSuspension, count});
      return {};
    }
    double end = 0;
    if (Status error = ReadTime(row, 1, TimeFloor::kAboveZero, end); !error) return error;
    if (end <= start) {
      return scanner_.At(row.fields[1].line, 2,
                         "sfarsitul intervalului nu este dupa inceputul lui");
    }
    sink.Add(IntervalUnits{start, end, count});
    return {};
  }

  Status ReadTime(const Row& row, std::size_t index, TimeFloor floor, double& time) const {
    return ReadFieldTime(scanner_, row.fields[index], index + 1, separator_, floor, time);
  }

  // A whole number of units, 1 to the most a row's count holds.
  Status ReadCount(const Row& row, std::size_t index, std::uint32_t& count) const {
    const Field& field = row.fields[index];
    const std::string_view text = field.text;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), count);
    const bool whole = !text.empty() && end == text.data() + text.size();
    if (whole && status == std::errc::result_out_of_range) {
      return scanner_.At(field.line, index + 1,
                         "numarul de unitati " + Shown(field) + " este prea mare (cel mult " +
                             std::to_string(std::numeric_limits<std::uint32_t>::max()) +
                             " pe un rand)");
    }
    if (!whole || status != std::errc() || count < 1) {
      return scanner_.At(
          field.line, index + 1,
          "numarul de unitati " + Shown(field) + " nu este un intreg de cel putin 1");
    }
    return {};
  }

  bool ParseReal(std::string_view text, double& value) const {
    return ParseFieldReal(text, separator_, value);
  }

  const RowScanner& scanner_;
  char separator_;
};

std::optional<PlainColumns> PlainColumnsOf(Layout layout) {
  switch (layout) {
    case Layout::kOneColumn:
      return PlainColumns::kTime;
    case Layout::kTimeState:
      return PlainColumns::kTimeState;
    case Layout::kTimeStateCount:
      return PlainColumns::kTimeStateCount;
    case Layout::kStartEndCount:
      break;
  }
  return {};
}

// Reads the data rows from the scanner's position to the end of its text
// into `sink`. Rows of the plainest form take a short way; every other row
// is scanned field by field.
Status ReadDataRows(RowScanner& scanner, char separator, Layout layout, RowSink& sink) {
  const SampleBuilder builder(scanner, separator);
  const std::optional<PlainColumns> plain = PlainColumnsOf(layout);
  const std::string_view text = scanner.text();
  Row row;
  Status error;
  while (true) {
    if (plain) {
      std::size_t next = scanner.position();
      TimedUnits* const timed = sink.timed;
      std::size_t count = sink.timed_count;
      while (ReadPlainRow(text, next, separator, *plain, timed[count])) {
        ++count;
        scanner.MovePastRow(next);
      }
      sink.timed_count = count;
    }
    if (!scanner.Next(separator, row, error)) return {};
    if (!error) return error;
    if (Status row_error = builder.AddRow(row, layout, sink); !row_error) return row_error;
  }
}

// A large file's rows are read in pieces that begin at a line's start, side
// by side, each into the places of its own lines, then closed up in order.
// A file with a double quote among its rows is read in one piece, since a
// quoted field may hold line ends.
struct Piece {
  Piece(std::size_t piece_begin, std::size_t piece_end) : begin(piece_begin), end(piece_end) {}

  std::size_t begin, end;  // in the text
  std::size_t lines = 0;   // that begin in the piece
  bool has_quote = false;
  std::size_t first_place = 0;  // for its first row, in the lists
  long first_line = 0;
  RowSink sink;
  Status error;
};

std::vector<Piece> SplitAtLines(std::string_view text, std::size_t begin, std::size_t piece_bytes) {
  std::vector<Piece> pieces;
  while (begin < text.size()) {
    std::size_t end = std::min(begin + piece_bytes, text.size());
    if (end < text.size()) end = std::min(text.find('\n', end), text.size() - 1) + 1;
    pieces.emplace_back(begin, end);
    begin = end;
  }
  return pieces;
}

// Moves each piece's rows down to follow the previous piece's.
template <typename Units>
std::size_t CloseUp(const std::vector<Piece>& pieces, Units* RowSink::*places,
                    std::size_t RowSink::*count) {
  std::size_t filled = 0;
  for (const Piece& piece : pieces) {
    Units* const from = piece.sink.*places;
    if (from == nullptr) continue;
    Units* const to = from - (piece.first_place - filled);
    if (to != from) std::copy(from, from + piece.sink.*count, to);
    filled += piece.sink.*count;
  }
  return filled;
}

// Reads the rows from `begin`, the start of line `first_line`, to the end.
Status ReadRowsInPieces(std::string_view text, std::size_t begin, long first_line,
                        const std::string& file_name, char separator, Layout layout,
                        std::size_t piece_bytes, Sample& sample) {
  std::vector<Piece> pieces = SplitAtLines(text, begin, piece_bytes);
  const auto part_of = [&](const Piece& piece) {
    return text.substr(piece.begin, piece.end - piece.begin);
  };
  ForEachBlock(
      pieces.size(),
      [&](std::size_t first, std::size_t last) {
        for (Piece& piece : std::span(pieces).subspan(first, last - first)) {
          const std::string_view part = part_of(piece);
          piece.lines = static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
          piece.has_quote = part.find('"') != std::string_view::npos;
        }
      },
      1);
  if (!pieces.empty() && text.back() != '\n') ++pieces.back().lines;
  if (std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.has_quote; })) {
    std::size_t lines = 0;
    for (const Piece& piece : pieces) lines += piece.lines;
    pieces = {Piece(begin, text.size())};
    pieces.front().lines = lines;
  }
  std::size_t lines = 0;
  for (Piece& piece : pieces) {
    piece.first_place = lines;
    lines += piece.lines;
  }
  sample.timed.resize(lines);
  if (layout == Layout::kStartEndCount) sample.intervals.resize(lines);
  long line = first_line;
  for (Piece& piece : pieces) {
    piece.sink.timed = sample.timed.data() + piece.first_place;
    if (layout == Layout::kStartEndCount) {
      piece.sink.intervals = sample.intervals.data() + piece.first_place;
    }
    piece.first_line = line;
    line += static_cast<long>(piece.lines);
  }
  ForEachBlock(
      pieces.size(),
      [&](std::size_t first, std::size_t last) {
        for (Piece& piece : std::span(pieces).subspan(first, last - first)) {
          RowScanner scanner(part_of(piece), file_name, piece.first_line);
          piece.error = ReadDataRows(scanner, separator, layout, piece.sink);
        }
      },
      1);
  for (const Piece& piece : pieces) {
    if (!piece.error) return piece.error;
  }
  sample.timed.resize(CloseUp(pieces, &RowSink::timed, &RowSink::timed_count));
  sample.intervals.resize(CloseUp(pieces, &RowSink::intervals, &RowSink::interval_count));
  return {};
}

}  // namespace

Result<Sample> ReadCsvSample(std::string_view text, const std::string& file_name) {
  return ReadCsvSampleInPieces(text, file_name, std::size_t{1} << 18);
}

Result<Sample> ReadCsvSampleInPieces(std::string_view text, const std::string& file_name,
                                     std::size_t piece_bytes) {
  // The byte order mark that spreadsheets write before UTF-8 text.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  RowScanner scanner(text, file_name);
  const char separator = scanner.FindSeparator();
  // FindSeparator stops at the first row that is read: the header, or the
  // first number of a file of one column without one.
  const std::size_t first_row = scanner.position();
  const long first_row_line = scanner.line();
  Row row;
  Status error;
  if (!scanner.Next(separator, row, error)) return Refusal{file_name + ": fisierul este gol"};
  if (!error) return error.refusal();
  Layout layout = Layout::kOneColumn;
  bool header_is_data = false;
  SampleBuilder builder(scanner, separator);
  if (const Status header = builder.ReadHeader(row, layout, header_is_data); !header) {
    return header.refusal();
  }
  Sample sample;
  const std::size_t data_begin = header_is_data ? first_row : scanner.position();
  const long data_line = header_is_data ? first_row_line : scanner.line();
  if (const Status rows = ReadRowsInPieces(text, data_begin, data_line, file_name, separator,
                                           layout, std::max<std::size_t>(piece_bytes, 1), sample);
      !rows) {
    return rows.refusal();
  }
  if (sample.timed.empty() && sample.intervals.empty()) {
    return Refusal{file_name + ": fisierul nu contine nicio unitate"};
  }
  return sample;
}

}  // namespace fiab::io
