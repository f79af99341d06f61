/*
 * Parses time, state and optional count columns itself and leaves the last column, the tag, to a
 * callback. TaggedReader walks the text once: the header line fixes the separator and the column
 * count, and later lines are split, checked against that count, converted and handed on at once.
 * Fields are views into the caller's text, so the text must outlive any tag view a callback keeps.
 * The first fault, the callback's included, ends the reading with a refusal.
 */
#include "io/tagged_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "io/csv_rows.h"
#include "io/field_excerpt.h"

namespace fiab::io {
namespace {

using analysis::Observation;
using analysis::TimedUnits;

// A row holds a tag beside the three columns of the time form.
constexpr std::size_t kTaggedColumns = 4;

struct Row {
  std::array<std::string_view, kTaggedColumns> fields{};
  std::size_t count = 0;
};

// A field without its blanks and its quotes.
std::string_view Unquoted(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  // Only one outer pair goes, and blanks inside it stay; a lone quote character is too short to be
  // a pair and is kept.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

class TaggedReader {
 public:
  TaggedReader(std::string_view text, const std::string& file_name, std::string_view tag)
      : text_(text), file_name_(file_name), tag_(tag) {}

  // Rows before a faulty one have already reached read_row when this refuses, so the caller has to
  // discard what it gathered.
  Status Read(const TaggedRowReader& read_row) {
    std::string_view line;
    if (!NextLine(line)) return Refusal{file_name_ + ": fisierul nu are niciun rand"};
    separator_ = FindSeparator(line);
    if (Status header = ReadHeader(line); !header) return header;
    bool any = false;
    while (NextLine(line)) {
      Row row;
      if (Status split = Split(line, row); !split) return split.refusal();
      if (row.count != column_count_) {
        // The first surplus or first missing column: with 3 expected, 4 fields give column 4 and 2
        // fields give column 3.
        return At(row.count + 1 > column_count_ ? column_count_ + 1 : row.count + 1,
                  "randul are " + std::to_string(row.count) + " coloane, antetul " +
                      std::to_string(column_count_));
      }
      // The count of 1 stands when the header has no count column, since ReadRow then leaves it
      // alone.
      TaggedRow tagged{{0, Observation::kFailure, 1}, {}, separator_};
      if (Status read = ReadRow(row, tagged.units); !read) return read;
      tagged.tag = row.fields[column_count_ - 1];
      if (std::optional<std::string> wrong = read_row(tagged)) return At(column_count_, *wrong);
      any = true;
    }
    if (!any) return Refusal{file_name_ + ": fisierul nu are nicio unitate"};
    return {};
  }

 private:
  // The next line that is neither empty nor a comment.
  bool NextLine(std::string_view& line) {
    while (position_ < text_.size()) {
      // A last line without a line end runs to the end of the text; position_ then passes the size
      // and the next call returns false.
      const std::size_t end = std::min(text_.find('\n', position_), text_.size());
      line = text_.substr(position_, end - position_);
      position_ = end + 1;
      // Skipped lines count too, so messages give the line's true place in the file.
      ++line_number_;
      const std::string_view trimmed = Unquoted(line);
      if (!trimmed.empty() && trimmed.front() != '#') return true;
    }
    return false;
  }

  static char FindSeparator(std::string_view line) {
    for (const char separator : kSeparators) {
      if (line.find(separator) != std::string_view::npos) return separator;
    }
    // A header without any separator becomes a single field, which ReadHeader refuses.
    return ',';
  }

  Status Split(std::string_view line, Row& row) const {
    std::size_t start = 0;
    while (true) {
      const std::size_t end = std::min(line.find(separator_, start), line.size());
      // Tested before storing, so a fifth field is refused instead of written past the array.
      if (row.count == kTaggedColumns) return At(kTaggedColumns + 1, "prea multe coloane");
      row.fields[row.count++] = Unquoted(line.substr(start, end - start));
      // A separator at the end of the line still yields a last, empty field: "5,F," has three.
      if (end == line.size()) return {};
      start = end + 1;
    }
  }

  Status ReadHeader(std::string_view line) {
    Row row;
    if (Status split = Split(line, row); !split) return split;
    const bool with_count = row.count == 4 && SameLetters(row.fields[2], "count");
    const bool fits = (row.count == 3 || with_count) && SameLetters(row.fields[0], "time") &&
                      SameLetters(row.fields[1], "state") &&
                      SameLetters(row.fields[row.count - 1], tag_);
    if (!fits) return At(1, "antetul trebuie sa fie time,state[,count]," + std::string(tag_));
    // Either 3 or 4 from here on; Read and ReadRow rely on it to find the tag and the count.
    column_count_ = row.count;
    return {};
  }

  Status ReadRow(const Row& row, TimedUnits& units) const {
    // std::from_chars also reads "nan" and "inf": the negated comparison refuses NaN along with 0
    // and negatives, and isinf refuses infinity.
    if (!ReadReal(row.fields[0], units.time) || !(units.time > 0) || std::isinf(units.time)) {
      return At(1, "timpul \"" + FieldExcerpt(row.fields[0]) +
                       "\" nu este un numar finit mai mare decat 0");
    }
    const std::string_view state = row.fields[1];
    if (SameLetters(state, "f")) {
      units.observation = Observation::kFailure;
    } else if (SameLetters(state, "s")) {
      units.observation = Observation::kSuspension;
    } else {
      return At(2, "starea \"" + FieldExcerpt(state) + "\" nu este F sau S");
    }
    if (column_count_ == 4) {
      const std::string_view text = row.fields[2];
      const auto [end, status] =
          std::from_chars(text.data(), text.data() + text.size(), units.count);
      // The end must be reached, so "3.5" fails at the point; a number too large for the count
      // shows in status.
      if (text.empty() || end != text.data() + text.size() || status != std::errc() ||
          units.count < 1) {
        return At(3, "numarul de unitati \"" + FieldExcerpt(text) +
                         "\" nu este un intreg de la 1 la " +
                         std::to_string(std::numeric_limits<std::uint32_t>::max()));
      }
    }
    return {};
  }

  bool ReadReal(std::string_view text, double& value) const {
    return ReadTaggedReal(text, separator_, value);
  }

  Refusal At(std::size_t column, const std::string& what) const {
    return Refusal{file_name_ + ", linia " + std::to_string(line_number_) + ", coloana " +
                       std::to_string(column) + ": " + what,
                   InputPlace{line_number_, column}};
  }

  std::string_view text_;
  // A reference, so the name must outlive the reader; ReadTaggedCsv uses the reader within one
  // expression.
  const std::string& file_name_;
  std::string_view tag_;
  std::size_t position_ = 0;
  long line_number_ = 0;
  char separator_ = ',';
  std::size_t column_count_ = 0;
};

}  // namespace

bool ReadTaggedReal(std::string_view text, char separator, double& value) {
  // std::from_chars expects a point, so the commas are changed in a copy: with `;`, "1,5" reads as
  // 1.5, while "1.234,5" becomes "1.234.5" and is refused at its second point.
  std::string copy(text);
  if (separator != ',') {
    for (char& c : copy) {
      if (c == ',') c = '.';
    }
  }
  if (!copy.empty() && copy.front() == '+') return false;
  // A partly numeric text such as "12x" can set value and still return false, so value counts only
  // when the result is true.
  const auto [end, status] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  return !copy.empty() && end == copy.data() + copy.size() && status == std::errc();
}

Status ReadTaggedCsv(std::string_view text, const std::string& file_name, std::string_view tag,
                     const TaggedRowReader& read_row) {
  return TaggedReader(text, file_name, tag).Read(read_row);
}

}  // namespace fiab::io
