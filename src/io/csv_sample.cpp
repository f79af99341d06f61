#include "io/csv_sample.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/parallel_blocks.h"
#include "io/csv_rows.h"
#include "io/field_excerpt.h"
#include "io/plain_csv_row.h"

namespace fiab::io {
namespace {

using analysis::EntryUnits;
using analysis::IntervalUnits;
using analysis::Observation;
using analysis::Sample;
using analysis::TimedUnits;

// A row's tag beside its units, where tags are kept.
void Keep(RowTag* tags, std::size_t at, const RowTag& tag) {
  if (tags != nullptr) tags[at] = tag;
}

// Where a run of rows goes: places enough for one row a line, filled in
// order (a layout of intervals may also give timed rows, its open ends and
// exact failures; a layout with entries gives one for each delayed row),
// and, when tags are kept, as many places for the tags beside them.
struct RowSink {
  TimedUnits* timed = nullptr;
  IntervalUnits* intervals = nullptr;
  EntryUnits* entries = nullptr;
  RowTag* timed_tags = nullptr;
  RowTag* interval_tags = nullptr;
  RowTag* entry_tags = nullptr;
  std::size_t timed_count = 0;
  std::size_t interval_count = 0;
  std::size_t entry_count = 0;

  void Add(const TimedUnits& units, const RowTag& tag) {
    Keep(timed_tags, timed_count, tag);
    timed[timed_count++] = units;
  }
  void Add(const IntervalUnits& units, const RowTag& tag) {
    Keep(interval_tags, interval_count, tag);
    intervals[interval_count++] = units;
  }
  void Add(const EntryUnits& units, const RowTag& tag) {
    Keep(entry_tags, entry_count, tag);
    entries[entry_count++] = units;
  }
};

// The columns a file may have. Each form begins with its own columns in
// their order (time; time, state; start, end, count); the optional ones
// follow in any order, each at most once.
enum class Column : std::uint8_t { kTime, kState, kCount, kEntry, kStart, kEnd, kMode, kStress };
constexpr std::size_t kColumnKinds = 8;
constexpr std::array<std::string_view, kColumnKinds> kColumnNames{
    "time", "state", "count", "entry", "start", "end", "mode", "stress"};

enum class Form { kOneColumn, kTimeState, kStartEndCount };

// The optional columns of each form after its own.
constexpr std::array<Column, 4> kTimeStateOptional{Column::kCount, Column::kEntry, Column::kMode,
                                                   Column::kStress};
constexpr std::array<Column, 2> kStartEndOptional{Column::kMode, Column::kStress};
constexpr const char* kHeaderForms = "time,state[,count] sau start,end,count";

// A file's header: its form and the place of each of its columns.
struct Layout {
  Form form = Form::kOneColumn;
  std::size_t columns = 1;
  std::array<std::optional<std::size_t>, kColumnKinds> place{};

  std::optional<std::size_t> operator[](Column column) const {
    return place[static_cast<std::size_t>(column)];
  }
  void Put(Column column, std::size_t at) { place[static_cast<std::size_t>(column)] = at; }
  bool Has(Column column) const { return (*this)[column].has_value(); }

  static Layout OneColumn() {
    Layout layout;
    layout.Put(Column::kTime, 0);
    return layout;
  }
};

std::string_view NameOf(Column column) { return kColumnNames[static_cast<std::size_t>(column)]; }

Column ColumnOf(TagColumn tag) { return tag == TagColumn::kMode ? Column::kMode : Column::kStress; }

// A field's value: a doubled quote inside quotes stands for one.
std::string ValueOf(const Field& field) {
  if (!field.quoted) return std::string(field.text);
  std::string value;
  for (std::size_t at = 0; at < field.text.size(); ++at) {
    value += field.text[at];
    if (field.text[at] == '"') ++at;
  }
  return value;
}

class SampleBuilder {
 public:
  // `kept`: the tag column whose values go with the units, if any.
  SampleBuilder(const RowScanner& scanner, char separator, std::optional<TagColumn> kept)
      : scanner_(scanner), separator_(separator), kept_(kept) {}

  // The header's layout, or none when the first row is data of one column.
  // Each form's own columns must stand first in their order; after them its
  // optional columns in any order. The first field that is not a name
  // allowed there is the one that is wrong, and the message says which
  // names may stand there.
  Status ReadHeader(const Row& row, Layout& layout, bool& is_data) {
    double first = 0;
    if (ParseReal(row.fields[0].text, first)) {
      if (row.field_count != 1) {
        return scanner_.At(row.line, 1, std::string("lipseste antetul ") + kHeaderForms);
      }
      layout = Layout::OneColumn();
      is_data = true;
      return CheckTagColumn(row, layout);
    }
    is_data = false;
    const bool intervals = SameLetters(row.fields[0].text, "start");
    const std::vector<Column> own =
        intervals              ? std::vector{Column::kStart, Column::kEnd, Column::kCount}
        : row.field_count == 1 ? std::vector{Column::kTime}
                               : std::vector{Column::kTime, Column::kState};
    layout = Layout{};
    layout.form = intervals         ? Form::kStartEndCount
                  : own.size() == 1 ? Form::kOneColumn
                                    : Form::kTimeState;
    layout.columns = row.field_count;
    for (std::size_t column = 0; column < row.field_count; ++column) {
      std::vector<Column> allowed;
      if (column == 0) {
        allowed = {Column::kTime, Column::kStart};
      } else if (column < own.size()) {
        allowed = {own[column]};
      } else if (layout.form == Form::kTimeState) {
        allowed = Unused(layout, kTimeStateOptional);
      } else if (layout.form == Form::kStartEndCount) {
        allowed = Unused(layout, kStartEndOptional);
      }
      const Field& field = row.fields[column];
      const auto named = std::find_if(allowed.begin(), allowed.end(),
                                      [&](Column c) { return SameLetters(field.text, NameOf(c)); });
      if (named != allowed.end()) {
        layout.Put(*named, column);
        continue;
      }
      if (allowed.empty()) return scanner_.At(field.line, column + 1, "prea multe coloane");
      std::string names_there;
      for (const Column name : allowed) {
        names_there += (names_there.empty() ? "" : " sau ") + std::string(NameOf(name));
      }
      return scanner_.At(field.line, column + 1,
                         "antet necunoscut " + Shown(field) + "; aici se asteapta " + names_there +
                             " (antetul " + kHeaderForms + ")");
    }
    if (row.field_count < own.size()) {
      return scanner_.At(row.line, row.field_count + 1,
                         "antetul nu are coloana " + std::string(NameOf(own[row.field_count])) +
                             " (antetul " + kHeaderForms + ")");
    }
    return CheckTagColumn(row, layout);
  }

  Status AddRow(const Row& row, const Layout& layout, RowSink& sink) const {
    for (std::size_t i = 0; i < row.field_count; ++i) {
      if (Status error = CheckSeparator(row, i); !error) return error;
    }
    const std::size_t expected = layout.columns;
    if (row.field_count != expected) {
      const long line = row.field_count > expected ? row.fields[expected].line : row.line;
      return scanner_.At(line, std::min(row.field_count, expected) + 1,
                         "randul are " + std::to_string(row.field_count) + " coloane, antetul " +
                             std::to_string(expected));
    }
    RowTag tag{row.line, {}, 0};
    if (const auto stress = layout[Column::kStress]) {
      if (Status error = ReadStress(row, *stress, tag.stress); !error) return error;
    }
    const std::optional<std::size_t> mode = layout[Column::kMode];
    if (kept_ == TagColumn::kMode) tag.mode = ValueOf(row.fields[*mode]);
    const Status added = layout.form == Form::kStartEndCount ? AddIntervalRow(row, tag, sink)
                                                             : AddTimedRow(row, layout, tag, sink);
    if (!added) return added;
    if (kept_ == TagColumn::kMode && tag.mode.empty() && IsFailureRow(row, layout)) {
      return scanner_.At(row.fields[*mode].line, *mode + 1,
                         "o defectare fara modul ei de defectare");
    }
    return {};
  }

 private:
  // A header (or a first row of data) without the column whose values are
  // to be kept.
  Status CheckTagColumn(const Row& row, const Layout& layout) const {
    if (!kept_ || layout.Has(ColumnOf(*kept_))) return {};
    return scanner_.At(row.line, layout.columns + 1,
                       std::string("antetul trebuie sa fie ") + kHeaderForms + ", cu o coloana " +
                           std::string(NameOf(ColumnOf(*kept_))));
  }

  // Whether a row that was read holds failed units: state F, or a known end.
  static bool IsFailureRow(const Row& row, const Layout& layout) {
    if (layout.form == Form::kStartEndCount) return !IsEmpty(row.fields[1]);
    return layout.form == Form::kOneColumn || SameLetters(row.fields[1].text, "f");
  }

  template <std::size_t size>
  static std::vector<Column> Unused(const Layout& layout,
                                    const std::array<Column, size>& optional) {
    std::vector<Column> unused;
    for (const Column column : optional) {
      if (!layout.Has(column)) unused.push_back(column);
    }
    return unused;
  }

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

  // The stress a unit was tested at: a finite real above 0. Only `alt`
  // keeps it; it is checked on every reading so that a file is refused or
  // taken the same by every command.
  Status ReadStress(const Row& row, std::size_t index, double& stress) const {
    const Field& field = row.fields[index];
    if (!ParseReal(field.text, stress) || !std::isfinite(stress) || !(stress > 0)) {
      return scanner_.At(field.line, index + 1,
                         "stresul " + Shown(field) + " nu este un numar finit mai mare decat 0");
    }
    return {};
  }

  Status AddTimedRow(const Row& row, const Layout& layout, const RowTag& tag, RowSink& sink) const {
    TimedUnits units{0, Observation::kFailure, 1};
    if (Status error = ReadTime(row, 0, TimeFloor::kAboveZero, units.time); !error) return error;
    if (layout.form == Form::kTimeState) {
      const Field& state = row.fields[1];
      if (SameLetters(state.text, "f")) {
        units.observation = Observation::kFailure;
      } else if (SameLetters(state.text, "s")) {
        units.observation = Observation::kSuspension;
      } else {
        return scanner_.At(state.line, 2, "starea " + Shown(state) + " nu este F sau S");
      }
    }
    if (const auto count = layout[Column::kCount]) {
      if (Status error = ReadCount(row, *count, units.count); !error) return error;
    }
    if (const auto entry = layout[Column::kEntry]) {
      if (Status error = AddEntry(row, *entry, units, tag, sink); !error) return error;
    }
    sink.Add(units, tag);
    return {};
  }

  // The time the units were first observed, if they were delayed: 0 or an
  // empty field is the start; otherwise it must come before their time.
  Status AddEntry(const Row& row, std::size_t index, const TimedUnits& units, const RowTag& tag,
                  RowSink& sink) const {
    const Field& field = row.fields[index];
    if (field.text.empty() && !field.quoted) return {};
    double entry = 0;
    if (Status error = ReadTime(row, index, TimeFloor::kZeroAllowed, entry); !error) return error;
    if (entry >= units.time) {
      return scanner_.At(field.line, index + 1,
                         "intrarea " + FieldExcerpt(field.text) +
                             " nu este inainte de timpul unitatii " +
                             FieldExcerpt(row.fields[0].text));
    }
    if (entry > 0) sink.Add(EntryUnits{entry, units.count}, tag);
    return {};
  }

  // start,end,count: an empty start is a failure at or before the end
  // (left-censored), an empty end a suspension at the start, equal ends an
  // exact failure, otherwise a failure in (start, end].
  Status AddIntervalRow(const Row& row, const RowTag& tag, RowSink& sink) const {
    const bool open_start = IsEmpty(row.fields[0]);
    const bool open_end = IsEmpty(row.fields[1]);
    if (open_start && open_end) {
      return scanner_.At(row.fields[0].line, 1, "inceputul si sfarsitul sunt amandoua goale");
    }
    double start = 0;
    double end = 0;
    std::uint32_t count = 0;
    if (!open_start) {
      const TimeFloor floor = open_end ? TimeFloor::kAboveZero : TimeFloor::kZeroAllowed;
      if (Status error = ReadTime(row, 0, floor, start); !error) return error;
    }
    if (!open_end) {
      const TimeFloor floor = open_start ? TimeFloor::kZeroAllowed : TimeFloor::kAboveZero;
      if (Status error = ReadTime(row, 1, floor, end); !error) return error;
      if (open_start && end == 0) {
        return scanner_.At(row.fields[1].line, 2,
                           "o unitate defectata pana la sfarsit (inceputul gol) are sfarsitul 0");
      }
      if (!open_start && end < start) {
        return scanner_.At(row.fields[1].line, 2,
                           "sfarsitul intervalului nu este dupa inceputul lui");
      }
    }
    if (Status error = ReadCount(row, 2, count); !error) return error;
    if (open_start) {
      sink.Add(IntervalUnits{0, end, count, true}, tag);
    } else if (open_end) {
      sink.Add(TimedUnits{start, Observation::kSuspension, count}, tag);
    } else if (end == start) {
      sink.Add(TimedUnits{end, Observation::kFailure, count}, tag);
    } else {
      sink.Add(IntervalUnits{start, end, count}, tag);
    }
    return {};
  }

  static bool IsEmpty(const Field& field) { return field.text.empty() && !field.quoted; }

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
  std::optional<TagColumn> kept_;
};

// The short way takes only the plain forms: a time, a state and a count in
// their places and no other column.
std::optional<PlainColumns> PlainColumnsOf(const Layout& layout) {
  if (layout.form == Form::kOneColumn) return PlainColumns::kTime;
  if (layout.form != Form::kTimeState) return {};
  if (layout.columns == 2) return PlainColumns::kTimeState;
  if (layout.columns == 3 && layout[Column::kCount] == std::size_t{2}) {
    return PlainColumns::kTimeStateCount;
  }
  return {};
}

// Reads the data rows from the scanner's position to the end of its text
// into `sink`. Rows of the plainest form take a short way; every other row
// is scanned field by field.
Status ReadDataRows(RowScanner& scanner, char separator, const Layout& layout,
                    std::optional<TagColumn> kept, RowSink& sink) {
  const SampleBuilder builder(scanner, separator, kept);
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
    if (to != from) std::move(from, from + piece.sink.*count, to);
    filled += piece.sink.*count;
  }
  return filled;
}

// Reads the rows from `begin`, the start of line `first_line`, to the end.
Status ReadRowsInPieces(std::string_view text, std::size_t begin, long first_line,
                        const std::string& file_name, char separator, const Layout& layout,
                        std::optional<TagColumn> kept, std::size_t piece_bytes,
                        TaggedSample& tagged) {
  Sample& sample = tagged.sample;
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
  const bool intervals = layout.form == Form::kStartEndCount;
  const bool entries = layout.Has(Column::kEntry);
  if (intervals) sample.intervals.resize(lines);
  if (entries) sample.entries.resize(lines);
  if (kept) {
    tagged.timed.resize(lines);
    if (intervals) tagged.intervals.resize(lines);
    if (entries) tagged.entries.resize(lines);
  }
  const auto place_in = [](auto& list, std::size_t at) {
    return list.empty() ? nullptr : list.data() + at;
  };
  long line = first_line;
  for (Piece& piece : pieces) {
    piece.sink.timed = sample.timed.data() + piece.first_place;
    if (intervals) piece.sink.intervals = sample.intervals.data() + piece.first_place;
    if (entries) piece.sink.entries = sample.entries.data() + piece.first_place;
    piece.sink.timed_tags = place_in(tagged.timed, piece.first_place);
    piece.sink.interval_tags = place_in(tagged.intervals, piece.first_place);
    piece.sink.entry_tags = place_in(tagged.entries, piece.first_place);
    piece.first_line = line;
    line += static_cast<long>(piece.lines);
  }
  ForEachBlock(
      pieces.size(),
      [&](std::size_t first, std::size_t last) {
        for (Piece& piece : std::span(pieces).subspan(first, last - first)) {
          RowScanner scanner(part_of(piece), file_name, piece.first_line);
          piece.error = ReadDataRows(scanner, separator, layout, kept, piece.sink);
        }
      },
      1);
  for (const Piece& piece : pieces) {
    if (!piece.error) return piece.error;
  }
  sample.timed.resize(CloseUp(pieces, &RowSink::timed, &RowSink::timed_count));
  sample.intervals.resize(CloseUp(pieces, &RowSink::intervals, &RowSink::interval_count));
  sample.entries.resize(CloseUp(pieces, &RowSink::entries, &RowSink::entry_count));
  if (kept) {
    tagged.timed.resize(CloseUp(pieces, &RowSink::timed_tags, &RowSink::timed_count));
    tagged.intervals.resize(CloseUp(pieces, &RowSink::interval_tags, &RowSink::interval_count));
    tagged.entries.resize(CloseUp(pieces, &RowSink::entry_tags, &RowSink::entry_count));
  }
  return {};
}

constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

// The sample, and the rows' tags when `kept` names their column.
Result<TaggedSample> ReadSample(std::string_view text, const std::string& file_name,
                                std::optional<TagColumn> kept, std::size_t piece_bytes) {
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
  Layout layout;
  bool header_is_data = false;
  SampleBuilder builder(scanner, separator, kept);
  if (const Status header = builder.ReadHeader(row, layout, header_is_data); !header) {
    return header.refusal();
  }
  TaggedSample tagged;
  const std::size_t data_begin = header_is_data ? first_row : scanner.position();
  const long data_line = header_is_data ? first_row_line : scanner.line();
  if (const Status rows =
          ReadRowsInPieces(text, data_begin, data_line, file_name, separator, layout, kept,
                           std::max<std::size_t>(piece_bytes, 1), tagged);
      !rows) {
    return rows.refusal();
  }
  if (tagged.sample.timed.empty() && tagged.sample.intervals.empty()) {
    return Refusal{file_name + ": fisierul nu contine nicio unitate"};
  }
  return tagged;
}

}  // namespace

Result<Sample> ReadCsvSample(std::string_view text, const std::string& file_name) {
  return ReadCsvSampleInPieces(text, file_name, kPieceBytes);
}

Result<Sample> ReadCsvSampleInPieces(std::string_view text, const std::string& file_name,
                                     std::size_t piece_bytes) {
  Result<TaggedSample> read = ReadSample(text, file_name, std::nullopt, piece_bytes);
  if (!read) return read.refusal();
  return std::move(read->sample);
}

Result<TaggedSample> ReadTaggedCsvSample(std::string_view text, const std::string& file_name,
                                         TagColumn column) {
  return ReadTaggedCsvSampleInPieces(text, file_name, column, kPieceBytes);
}

Result<TaggedSample> ReadTaggedCsvSampleInPieces(std::string_view text,
                                                 const std::string& file_name, TagColumn column,
                                                 std::size_t piece_bytes) {
  return ReadSample(text, file_name, column, piece_bytes);
}

}  // namespace fiab::io
