#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fiab {

// One line of a report, built as the console writes it: text at the
// cursor, the cursor moved to a column (an earlier text past it is written
// over, as on the screen), numbers in the console's formats.
class LineBuilder {
 public:
  LineBuilder& Write(std::string_view text, int width = 0);
  LineBuilder& WriteInteger(long value, int width = 0);
  LineBuilder& WriteFixed(double value, int width, int decimals);
  LineBuilder& WriteScientific(double value, int width);
  // Columns count from 1, as on the console.
  LineBuilder& MoveToColumn(int column);
  // Drops the text from `column` on and moves there.
  LineBuilder& ClearFromColumn(int column);

  const std::string& text() const { return text_; }
  // The column the next text starts at.
  int column() const { return static_cast<int>(cursor_) + 1; }

 private:
  std::string text_;
  std::size_t cursor_ = 0;
};

// What the console does around a line besides writing it.
enum class LineCue {
  kPlain,
  kTableRow,    // a table row: the console pauses after every 22nd one
  kWaitNotice,  // a notice to wait, with a short tone; shown on the console only
};

struct ReportLine {
  std::string text;
  LineCue cue = LineCue::kPlain;
};

using ReportLines = std::vector<ReportLine>;

// `label`, then the value in scientific form, width 17, or
// " nu se poate calcula" when it has none.
ReportLine SummaryLine(std::string_view label, const std::optional<double>& value);

}  // namespace fiab
