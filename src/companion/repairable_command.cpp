/*
 * Runs the repairable analysis from input text to output, either as a table or JSON or as a chart
 * file. Both entry points read the systems, build one report and then hand it to a writer; the
 * first step that fails puts one line on the error stream and decides the exit code. Unreadable
 * input and input that cannot be analysed have different codes.
 */
#include "companion/repairable_command.h"

#include <ostream>

#include "companion/analyze_command.h"
#include "companion/exit_codes.h"
#include "companion/repairable_charts.h"
#include "companion/repairable_report.h"
#include "io/repairable_csv.h"
#include "io/whole_text.h"

namespace fiab::companion {
namespace {

// The name is passed on to the CSV reader along with the text, and a refusal from either step
// reaches the caller unchanged.
Result<std::vector<analysis::RepairableSystem>> ReadSystems(const std::string& name) {
  const Result<io::WholeText> text = io::ReadWholeText(name);
  if (!text) return text.refusal();
  return io::ReadRepairableCsv(text->view(), name);
}

}  // namespace

int RunRepairableCommand(const RepairableOptions& options, OutputForm form, std::ostream& out,
                         std::ostream& err) {
  const Result<std::vector<analysis::RepairableSystem>> systems = ReadSystems(options.input);
  if (!systems) {
    err << systems.reason() << '\n';
    return kExitBadInput;
  }
  const Result<RepairableReport> report =
      AnalyseRepairable(*systems, options.input, options.confidence);
  if (!report) {
    err << options.input << ": " << report.reason() << '\n';
    return kExitCannotAnalyse;
  }
  if (form == OutputForm::kJson) {
    WriteRepairableJson(*report, out);
  } else {
    WriteRepairableTable(*report, out);
  }
  return kExitDone;
}

int RunRepairablePlot(const PlotOptions& options, std::ostream& out, std::ostream& err) {
  // The chart's file name is checked before the input is read, so a bad name costs no analysis.
  if (const Status named = CheckChartFileName(options); !named) {
    err << named.reason() << '\n';
    return kExitBadInput;
  }
  const Result<std::vector<analysis::RepairableSystem>> systems = ReadSystems(options.input);
  if (!systems) {
    err << systems.reason() << '\n';
    return kExitBadInput;
  }
  const Result<RepairableReport> report =
      AnalyseRepairable(*systems, options.input, options.request.confidence);
  if (!report) {
    err << options.input << ": " << report.reason() << '\n';
    return kExitCannotAnalyse;
  }
  // Any kind other than kMcf gets the Crow-AMSAA chart, so callers must send only these two kinds.
  // That chart also needs the systems, because the report keeps only totals and not each system's
  // failure times.
  const Result<io::Chart> chart =
      options.kind == ChartKind::kMcf ? McfChart(*report) : CrowAmsaaChart(*report, *systems);
  if (!chart) {
    err << options.input << ": " << chart.reason() << '\n';
    return kExitCannotAnalyse;
  }
  return WriteChartFile(*chart, options, out, err);
}

}  // namespace fiab::companion
