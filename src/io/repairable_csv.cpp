/*
 * Turns CSV rows into repairable systems in one pass, checking the header first and then the rows
 * as they come. A map from system name to list index lets rows of different systems be
 * interleaved, while the list keeps the order in which names first appear. The first fault found
 * ends the reading with a refusal, so no partial list is returned.
 */
#include "io/repairable_csv.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "io/csv_rows.h"

namespace fiab::io {
namespace {

using analysis::RepairableSystem;
using analysis::Termination;

constexpr std::array<std::string_view, 3> kHeader{"system", "time", "event"};
constexpr const char* kHeaderText = "system,time,event";

// A system as its rows are read: its place in the list and whether its E
// row was seen.
struct SystemRows {
  // An index, since a pointer into the list would dangle once push_back reallocates it.
  std::size_t index;
  bool ended = false;
};

Status ReadHeader(const RowScanner& scanner, const Row& row) {
  for (std::size_t column = 0; column < kHeader.size(); ++column) {
    if (column >= row.field_count) {
      return scanner.At(row.line, column + 1,
                        std::string("antetul nu are coloana ") + std::string(kHeader[column]) +
                            " (antetul " + kHeaderText + ")");
    }
    if (!SameLetters(row.fields[column].text, kHeader[column])) {
      return scanner.At(row.fields[column].line, column + 1,
                        "antet necunoscut " + Shown(row.fields[column]) + "; aici se asteapta " +
                            std::string(kHeader[column]) + " (antetul " + kHeaderText + ")");
    }
  }
  return {};
}

}  // namespace

Result<std::vector<RepairableSystem>> ReadRepairableCsv(std::string_view text,
                                                        const std::string& file_name) {
  RowScanner scanner(text, file_name);
  const char separator = scanner.FindSeparator();
  Row row;
  Status error;
  if (!scanner.Next(separator, row, error)) return Refusal{file_name + ": fisierul este gol"};
  if (!error) return error.refusal();
  if (const Status header = ReadHeader(scanner, row); !header) return header.refusal();
  std::vector<RepairableSystem> systems;
  std::unordered_map<std::string, SystemRows> rows_of;
  while (scanner.Next(separator, row, error)) {
    if (!error) return error.refusal();
    if (row.field_count != kHeader.size()) {
      // Points at the first missing or first surplus column: 2 fields give column 3, 5 fields give
      // column 4.
      return scanner.At(row.line, std::min(row.field_count, kHeader.size()) + 1,
                        "randul are " + std::to_string(row.field_count) +
                            " coloane; se asteapta 3 (" + kHeaderText + ")");
    }
    const Field& name = row.fields[0];
    const Field& time_field = row.fields[1];
    const Field& event = row.fields[2];
    const bool failure = SameLetters(event.text, "f");
    if (!failure && !SameLetters(event.text, "e")) {
      return scanner.At(event.line, 3,
                        "evenimentul " + Shown(event) + " nu este F (defectare) sau E (sfarsit)");
    }
    double time = 0;
    if (const Status read =
            ReadFieldTime(scanner, time_field, 2, separator, TimeFloor::kAboveZero, time);
        !read) {
      return read.refusal();
    }
    // For a known name try_emplace leaves the stored entry alone; for a new one systems.size() is
    // the index that the push_back below fills.
    const auto [place, is_new] =
        rows_of.try_emplace(std::string(name.text), SystemRows{systems.size()});
    if (is_new) systems.push_back({std::string(name.text), {}, 0, Termination::kFailure});
    RepairableSystem& system = systems[place->second.index];
    // Checked before the time, so a row after E is reported as such even when its time is also too
    // early.
    if (place->second.ended) {
      return scanner.At(row.line, 3,
                        "sistemul " + Shown(name) + " are deja randul E; dupa el nu mai urmeaza " +
                            (failure ? "defectari" : "un alt rand E"));
    }
    // A new system's end is 0 and times are above 0, so its first row passes; an equal time passes
    // too.
    if (time < system.end) {
      return scanner.At(time_field.line, 2,
                        "timpul " + Shown(time_field) + " vine inaintea timpului anterior al " +
                            "sistemului " + Shown(name) + ": randurile unui sistem sunt in " +
                            "ordinea timpului");
    }
    // Both events move the end: F at 5, F at 9 and E at 12 give failures {5, 9} and end 12;
    // without the E row the end stays 9 and the termination kFailure.
    system.end = time;
    if (failure) {
      system.failure_times.push_back(time);
    } else {
      system.termination = Termination::kTime;
      place->second.ended = true;
    }
  }
  // The loop also stops when Next returns false with an error set, which must not pass for the end
  // of the text.
  if (!error) return error.refusal();
  if (systems.empty()) return Refusal{file_name + ": fisierul nu contine niciun sistem"};
  return systems;
}

}  // namespace fiab::io
