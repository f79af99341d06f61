#pragma once

#include <vector>

#include "base/result.h"
#include "companion/option_table.h"
#include "companion/plot_command.h"

namespace fiab::companion {

// The rows of `plot` that choose what a chart of fits shows (--kind,
// --paper, --bandwidth), storing into `plot`: the command line and the
// analysis page read them alike.
std::vector<Option> PlotChartRows(PlotOptions& plot);

// Refused when --paper is given with a kind other than paper.
Status CheckPaperKind(const PlotOptions& plot);

}  // namespace fiab::companion
