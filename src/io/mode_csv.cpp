#include "io/mode_csv.h"

#include <algorithm>
#include <iterator>

#include "io/tagged_csv.h"

namespace fiab::io {

Result<analysis::ModedSample> ReadModeCsv(std::string_view text, const std::string& file_name) {
  analysis::ModedSample sample;
  const Status read = ReadTaggedCsv(
      text, file_name, "mode", [&](const TaggedRow& row) -> std::optional<std::string> {
        analysis::ModedUnits units{row.units.time, row.units.count, std::nullopt};
        const bool failure = row.units.observation == analysis::Observation::kFailure;
        if (failure && row.tag.empty()) return "o defectare fara modul ei de defectare";
        if (row.tag.empty()) {
          sample.units.push_back(units);
          return std::nullopt;
        }
        // A mode named only by suspensions is a mode still, with no failure.
        const auto known = std::find(sample.modes.begin(), sample.modes.end(), row.tag);
        const auto index = static_cast<std::size_t>(std::distance(sample.modes.begin(), known));
        if (known == sample.modes.end()) sample.modes.emplace_back(row.tag);
        if (failure) units.mode = index;
        sample.units.push_back(units);
        return std::nullopt;
      });
  if (!read) return read.refusal();
  return sample;
}

}  // namespace fiab::io
