/*
 * Reads a tagged sample and splits it into one sample per distinct stress. SortByStress runs once
 * for each of the three lists, adding to a shared std::map whose key order gives the groups their
 * rising stresses.
 */
#include "io/stress_csv.h"

#include <map>

#include "io/csv_sample.h"

namespace fiab::io {
namespace {

// Puts each group of one of the read sample's lists into that list of the
// sample of its row's stress.
template <typename List>
void SortByStress(const TaggedSample& read, List analysis::Sample::*list,
                  std::vector<RowTag> TaggedSample::*tags,
                  std::map<double, analysis::Sample>& by_stress) {
  const List& units = read.sample.*list;
  // Tag i belongs to unit i, so the tag list must be at least as long as the units; operator[]
  // starts an empty sample at a stress's first unit.
  for (std::size_t i = 0; i < units.size(); ++i) {
    (by_stress[(read.*tags)[i].stress].*list).push_back(units[i]);
  }
}

}  // namespace

Result<std::vector<analysis::StressGroup>> ReadStressCsv(std::string_view text,
                                                         const std::string& file_name) {
  const Result<TaggedSample> read = ReadTaggedCsvSample(text, file_name, TagColumn::kStress);
  if (!read) return read.refusal();
  std::map<double, analysis::Sample> by_stress;
  SortByStress(*read, &analysis::Sample::timed, &TaggedSample::timed, by_stress);
  SortByStress(*read, &analysis::Sample::intervals, &TaggedSample::intervals, by_stress);
  SortByStress(*read, &analysis::Sample::entries, &TaggedSample::entries, by_stress);
  std::vector<analysis::StressGroup> groups;
  // The samples can be moved out, as the map is dropped on return.
  for (auto& [stress, sample] : by_stress) groups.push_back({stress, std::move(sample)});
  return groups;
}

}  // namespace fiab::io
