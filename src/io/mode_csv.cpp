/*
 * Gives each failure of a tagged CSV sample the index of its mode. The reader returns the units
 * and, in lists parallel to them, the tags of their rows; the modes are numbered over all tags
 * first, and then each unit is joined to its tag by position. The two kinds of list must therefore
 * stay in step.
 */
#include "io/mode_csv.h"

#include <algorithm>
#include <map>
#include <utility>

#include "io/csv_sample.h"

namespace fiab::io {
namespace {

// Each mode's index, the modes numbered by the first line that names them.
std::map<std::string, std::size_t> NumberModes(const TaggedSample& read,
                                               std::vector<std::string>& names) {
  std::map<std::string, long> first_line;
  for (const std::vector<RowTag>* tags : {&read.timed, &read.intervals}) {
    for (const RowTag& tag : *tags) {
      if (tag.mode.empty()) continue;
      const auto [known, added] = first_line.try_emplace(tag.mode, tag.line);
      if (!added) known->second = std::min(known->second, tag.line);
    }
  }
  std::vector<std::pair<long, std::string>> in_order;
  for (const auto& [name, line] : first_line) in_order.emplace_back(line, name);
  std::sort(in_order.begin(), in_order.end());
  std::map<std::string, std::size_t> index;
  for (const auto& [line, name] : in_order) {
    index.emplace(name, names.size());
    names.push_back(name);
  }
  return index;
}

}  // namespace

Result<analysis::ModedSample> ReadModeCsv(std::string_view text, const std::string& file_name) {
  const Result<TaggedSample> read = ReadTaggedCsvSample(text, file_name, TagColumn::kMode);
  if (!read) return read.refusal();
  analysis::ModedSample sample;
  const std::map<std::string, std::size_t> index = NumberModes(*read, sample.modes);
  for (std::size_t i = 0; i < read->sample.timed.size(); ++i) {
    const analysis::TimedUnits& units = read->sample.timed[i];
    // A suspension's mode is dropped even if it has one. A failure's must not be empty: empty
    // modes get no index, and at() would throw.
    const bool failure = units.observation == analysis::Observation::kFailure;
    sample.units.push_back({units.time, units.count,
                            failure ? std::optional(index.at(read->timed[i].mode)) : std::nullopt});
  }
  for (std::size_t i = 0; i < read->sample.intervals.size(); ++i) {
    sample.intervals.push_back({read->sample.intervals[i], index.at(read->intervals[i].mode)});
  }
  sample.entries = read->sample.entries;
  return sample;
}

}  // namespace fiab::io
