#pragma once

#include <iosfwd>
#include <string>

#include "companion/plot_command.h"

namespace fiab::companion {

enum class OutputForm;

// What the repairable command reads and says.
struct RepairableOptions {
  std::string input;  // system,time,event CSV; "-" is standard input
  double confidence = 0.9;
};

// Reads the systems and writes the mean cumulative function, the power-law
// process and the trend tests as a table or JSON: 0; 2 with one line on
// `err` when the input cannot be read, 3 when it holds no failure.
int RunRepairableCommand(const RepairableOptions& options, OutputForm form, std::ostream& out,
                         std::ostream& err);

// `plot --kind mcf|crow-amsaa` of the systems in `options.input`, at the
// confidence of `options.request`; exit codes as RunPlotCommand's.
int RunRepairablePlot(const PlotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fiab::companion
