#pragma once

namespace fiab {

class TextConsole;

// The columns of the failure-time and interval tables, where the entry
// dialogue has the values typed and the review lists them, so that a listed
// lot looks like the entered one.
inline constexpr int kRowNumberColumn = 5;
inline constexpr int kFailureTimeColumn = 24;
inline constexpr int kIntervalFailuresColumn = 21;
inline constexpr int kIntervalWidthColumn = 44;

// The headings of the two tables, each with its line of dashes.
void WriteFailureTimesHeading(TextConsole& console);
void WriteIntervalsHeading(TextConsole& console);

}  // namespace fiab
