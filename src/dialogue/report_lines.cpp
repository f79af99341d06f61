/*
 * Builds report lines in memory the way a console row would show them: text goes in at a cursor
 * that can move back over earlier text, and numbers pass through Write already padded.
 */
#include "dialogue/report_lines.h"

#include "text/number_format.h"

namespace fiab {
namespace {

constexpr int kSummaryWidth = 17;

}  // namespace

LineBuilder& LineBuilder::Write(std::string_view text, int width) {
  const std::string shown = PadLeft(std::string(text), width);
  // A cursor beyond the text is reached with blanks first; without them the subtraction below
  // would wrap around.
  if (text_.size() < cursor_) text_.resize(cursor_, ' ');
  // Only what lies under the new text goes: XY at column 3 of abcdef gives abXYef, XYZ at column 5
  // gives abcdXYZ.
  text_.replace(cursor_, std::min(shown.size(), text_.size() - cursor_), shown);
  cursor_ += shown.size();
  return *this;
}

LineBuilder& LineBuilder::WriteInteger(long value, int width) {
  return Write(FormatInteger(value, width));
}

LineBuilder& LineBuilder::WriteFixed(double value, int width, int decimals) {
  return Write(FormatFixed(value, width, decimals));
}

LineBuilder& LineBuilder::WriteScientific(double value, int width) {
  return Write(FormatScientific(value, width));
}

LineBuilder& LineBuilder::MoveToColumn(int column) {
  cursor_ = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
  return *this;
}

LineBuilder& LineBuilder::ClearFromColumn(int column) {
  MoveToColumn(column);
  if (text_.size() > cursor_) text_.resize(cursor_);
  return *this;
}

ReportLine SummaryLine(std::string_view label, const std::optional<double>& value) {
  LineBuilder line;
  line.Write(label);
  if (value) {
    line.WriteScientific(*value, kSummaryWidth);
  } else {
    line.Write(" nu se poate calcula");
  }
  return {line.text()};
}

}  // namespace fiab
