/*
 * Formats the numbers printed beside the charts.
 */
#include "charts/chart_labels.h"

#include "text/number_format.h"

namespace fiab {

std::string MaximumText(double maximum, MaximumForm form) {
  return form == MaximumForm::kFixed ? FormatFixed(maximum, 0, 3) : FormatScientific(maximum, 8);
}

std::string TmaxText(const Abscissae& abscissae, int count) {
  // Entries count from 1, and the last is the largest only if abscissae ascend.
  const int entries = EntriesOf(count);
  return FormatInteger(entries == 0 ? 0 : abscissae[entries], 0);
}

}  // namespace fiab
