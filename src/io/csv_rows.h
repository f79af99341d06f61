#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"

namespace fiab::io {

// The rows of a CSV text, RFC 4180 style, as every CSV reader of the
// companion splits them: the separator found on the first row, fields in
// double quotes, empty and comment lines skipped, each field with its line.

// No separator: a file of one column.
inline constexpr char kNoSeparator = '\0';
inline constexpr std::string_view kSeparators = ";\t,";
// Columns read from a row; a row with more is refused.
inline constexpr std::size_t kMaxColumns = 6;

struct Field {
  std::string_view text;  // without its quotes, blanks around it trimmed
  bool quoted = false;
  long line = 0;  // where the field begins
};

struct Row {
  std::array<Field, kMaxColumns> fields{};
  std::size_t field_count = 0;
  long line = 0;  // where the row begins, from 1
};

// Blanks and carriage returns trimmed from both ends.
std::string_view Trimmed(std::string_view text);

// Whether `text` is `lower` in letters of either case.
bool SameLetters(std::string_view text, std::string_view lower);

// A field as a message quotes it: its value (a doubled quote inside quotes
// stands for one), cut short and escaped.
std::string Shown(const Field& field);

// The separator as a message names it.
std::string SeparatorName(char separator);

// A real in the text as a whole; with `;` or a tab between fields, a
// decimal comma stands for the point.
bool ParseFieldReal(std::string_view text, char separator, double& value);

// Whether `c` ends a field outside quotes: a line end or the separator. In
// a file of one column no byte is a separator, a NUL neither.
inline bool EndsField(char c, char separator) {
  return c == '\n' || (separator != kNoSeparator && c == separator);
}

// Splits the text into rows of fields, RFC 4180 style: a field in double
// quotes may hold the separator, line ends and doubled quotes. Skips empty
// lines and lines that begin with '#'.
class RowScanner {
 public:
  // `text` begins at the start of line `first_line` of the file.
  RowScanner(std::string_view text, const std::string& file_name, long first_line = 1)
      : text_(text), file_name_(file_name), line_(first_line) {}

  std::string_view text() const { return text_; }
  std::size_t position() const { return position_; }
  long line() const { return line_; }
  // Past a row that was read without the scanner, which ended at `next`.
  void MovePastRow(std::size_t next) {
    position_ = next;
    ++line_;
  }

  // The separator of the first row that is read; the position is not moved.
  char FindSeparator() {
    SkipIgnoredLines();
    bool quoted = false;
    char found = kNoSeparator;
    for (std::size_t at = position_; at < text_.size() && (quoted || text_[at] != '\n'); ++at) {
      if (text_[at] == '"') quoted = !quoted;
      if (quoted) continue;
      const std::size_t rank = kSeparators.find(text_[at]);
      if (rank != std::string_view::npos &&
          (found == kNoSeparator || rank < kSeparators.find(found))) {
        found = text_[at];
      }
    }
    return found;
  }

  // The next row, false at the end of the text; a malformed row gives `error`.
  bool Next(char separator, Row& row, Status& error) {
    SkipIgnoredLines();
    if (position_ >= text_.size()) return false;
    row.field_count = 0;
    row.line = line_;
    while (true) {
      Field field;
      if (!ScanField(separator, row.field_count + 1, field, error)) return true;
      if (row.field_count == kMaxColumns) {
        error = At(field.line, kMaxColumns + 1, "prea multe coloane");
        return true;
      }
      row.fields[row.field_count++] = field;
      if (position_ >= text_.size() || text_[position_] == '\n') break;
      ++position_;  // the separator
    }
    if (position_ < text_.size()) {
      ++position_;
      ++line_;
    }
    return true;
  }

  Refusal At(long line, std::size_t column, const std::string& what) const {
    return Refusal{file_name_ + ", linia " + std::to_string(line) + ", coloana " +
                       std::to_string(column) + ": " + what,
                   InputPlace{line, column}};
  }

 private:
  void SkipIgnoredLines() {
    while (position_ < text_.size() && IgnoredLineAt(position_)) {
      const std::size_t end = std::min(text_.find('\n', position_), text_.size());
      position_ = end == text_.size() ? end : end + 1;
      ++line_;
    }
  }

  // Whether the line that begins at `at` is empty once Trimmed (spaces and
  // carriage returns only) or a comment ('#' after leading spaces). Reads
  // only as far as it must: a data line is known by its first characters.
  bool IgnoredLineAt(std::size_t at) const {
    while (at < text_.size() && text_[at] == ' ') ++at;
    if (at < text_.size() && text_[at] == '#') return true;
    while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\r')) ++at;
    return at == text_.size() || text_[at] == '\n';
  }

  // The field in `column` of its row, from the position on.
  bool ScanField(char separator, std::size_t column, Field& field, Status& error) {
    const std::size_t start = position_;
    field.line = line_;
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
    if (position_ < text_.size() && text_[position_] == '"')
      return ScanQuoted(separator, column, field, error);
    position_ = start;
    while (position_ < text_.size() && !EndsField(text_[position_], separator)) {
      ++position_;
    }
    field.text = Trimmed(text_.substr(start, position_ - start));
    field.quoted = false;
    return true;
  }

  // A field in double quotes: a doubled quote inside stands for one, and
  // every line end inside counts as a line of the file.
  bool ScanQuoted(char separator, std::size_t column, Field& field, Status& error) {
    const std::size_t start = ++position_;
    while (true) {
      if (position_ >= text_.size()) {
        error = At(field.line, column, "ghilimele deschise si neinchise");
        return false;
      }
      if (text_[position_] == '"') {
        if (position_ + 1 < text_.size() && text_[position_ + 1] == '"') {
          position_ += 2;
          continue;
        }
        break;
      }
      if (text_[position_] == '\n') ++line_;
      ++position_;
    }
    field.text = text_.substr(start, position_ - start);
    field.quoted = true;
    ++position_;
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\r')) {
      ++position_;
    }
    if (position_ < text_.size() && !EndsField(text_[position_], separator)) {
      error = At(line_, column, "text dupa ghilimelele de inchidere");
      return false;
    }
    return true;
  }

  std::string_view text_;
  const std::string& file_name_;
  std::size_t position_ = 0;
  long line_;
};

// Reads the rows of one file into a sample, column by column.
enum class TimeFloor { kAboveZero, kZeroAllowed };

// A time in `field` (in `column` of its row): a finite real above 0, or at
// least 0 where the floor allows it.
Status ReadFieldTime(const RowScanner& scanner, const Field& field, std::size_t column,
                     char separator, TimeFloor floor, double& time);

}  // namespace fiab::io
