#pragma once

#include <string>

namespace fiab::webfit {

// The choices of the page's lists, taken from the companion's own tables
// (kDistributions, kFitMethods, kRankMethods, kChartKinds, kPapers,
// kPointsOutputs, kInputFormats), so the page offers what the companion
// takes and no more: an object keyed by the request's keys ("distribution",
// "method", "ranks", "kind", "paper", "points", "format"), each a list of
// {name, label}, name as the option spells it, label as a person reads it.
// The kinds are those of one sample's fits (not of repairable systems or
// accelerated tests). A JSON text.
std::string PageChoicesJson();

}  // namespace fiab::webfit
