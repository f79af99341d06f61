#include "io/stress_csv.h"

#include <cmath>
#include <map>

#include "io/field_excerpt.h"
#include "io/tagged_csv.h"

namespace fiab::io {

Result<std::vector<analysis::StressGroup>> ReadStressCsv(std::string_view text,
                                                         const std::string& file_name) {
  std::map<double, analysis::Sample> by_stress;
  const Status read = ReadTaggedCsv(text, file_name, "stress",
                                    [&](const TaggedRow& row) -> std::optional<std::string> {
                                      double stress = 0;
                                      if (!ReadTaggedReal(row.tag, row.separator, stress) ||
                                          !(stress > 0) || std::isinf(stress)) {
                                        return "stresul \"" + FieldExcerpt(row.tag) +
                                               "\" nu este un numar finit mai mare decat 0";
                                      }
                                      by_stress[stress].timed.push_back(row.units);
                                      return std::nullopt;
                                    });
  if (!read) return read.refusal();
  std::vector<analysis::StressGroup> groups;
  for (auto& [stress, sample] : by_stress) groups.push_back({stress, std::move(sample)});
  return groups;
}

}  // namespace fiab::io
