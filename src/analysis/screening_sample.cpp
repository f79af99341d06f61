/*
 * Thins a large sample by one common stride over its three lists, so timed rows, intervals and
 * entries keep roughly their proportions.
 */
#include "analysis/screening_sample.h"

namespace fiab::analysis {
namespace {

template <typename List>
void TakeEvery(const List& from, std::size_t stride, List& to) {
  to.reserve(from.size() / stride + 1);
  for (std::size_t i = 0; i < from.size(); i += stride) to.push_back(from[i]);
}

}  // namespace

std::optional<Sample> ScreeningSample(const Sample& sample) {
  if (sample.timed.size() < kScreenedFrom) return std::nullopt;
  // At least 4 here; 100000 timed rows give 6, which keeps 16667.
  const std::size_t stride = sample.timed.size() / kScreeningRows;
  Sample screening;
  TakeEvery(sample.timed, stride, screening.timed);
  TakeEvery(sample.intervals, stride, screening.intervals);
  TakeEvery(sample.entries, stride, screening.entries);
  return screening;
}

}  // namespace fiab::analysis
