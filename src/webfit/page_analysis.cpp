#include "webfit/page_analysis.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "companion/analysis_options.h"
#include "companion/analyze_fits.h"
#include "companion/analyze_json.h"
#include "companion/analyze_table.h"
#include "companion/convert_command.h"
#include "companion/message_line.h"
#include "companion/option_rows.h"
#include "companion/option_table.h"
#include "companion/plot_chart_rows.h"
#include "companion/plot_command.h"
#include "companion/plot_parts.h"
#include "io/input_file.h"
#include "webfit/chart_json.h"

namespace fiab::webfit {
namespace {

using nlohmann::json;

// The request's options as the words of a command line: each key but the
// input as its option, a list as the option repeated.
std::vector<std::string> OptionWordsOf(const json& request) {
  std::vector<std::string> words;
  for (const auto& [key, value] : request.items()) {
    if (key == "input") continue;
    for (const json& text : value.is_array() ? value : json::array({value})) {
      words.push_back("--" + key);
      words.push_back(text.get<std::string>());
    }
  }
  return words;
}

// What the request asks: the analysis options and the chart's, read by the
// rows `analyze` and `plot` read their own by, so every value is checked and
// refused as on the command line.
struct PageOptions {
  companion::AnalysisOptions analysis;
  companion::PlotOptions chart;
};

Result<PageOptions> ReadOptions(const json& request) {
  PageOptions options;
  options.analysis.input = request.at("input").get<std::string>();
  std::vector<companion::Option> rows = companion::JoinedRows(
      companion::AnalysisOptionRows(options.analysis), companion::PlotChartRows(options.chart));
  const Result<companion::WordsRead> read =
      companion::ReadWords("plot", rows, {}, OptionWordsOf(request));
  if (!read) return read.refusal();
  if (const Status paper = companion::CheckPaperKind(options.chart); !paper) {
    return paper.refusal();
  }
  return options;
}

// The companion's own message, as it writes it on stderr (its name before
// it, made printable), without the line end.
PageReply Refused(const std::string& reason) {
  std::ostringstream line;
  companion::WriteMessageLine(line, reason);
  std::string message = std::move(line).str();
  message.pop_back();
  return {std::move(message), {}, {}, {}, {}};
}

// A lot file's units as the CSV `convert` writes, suspended where the
// analysis suspends them.
std::string CsvOfLot(const Folder& folder, const companion::AnalysisOptions& options) {
  const companion::ConvertOptions convert{
      .in = options.input, .out = "-", .estimation = std::nullopt, .test_end = options.test_end};
  std::ostringstream csv;
  std::ostringstream refusal;
  if (companion::RunConvertCommand(folder, convert, csv, refusal) != 0) return {};
  return std::move(csv).str();
}

}  // namespace

PageReply AnalyzeForPage(const std::string& request_text, const Folder& folder) {
  const json request = json::parse(request_text);
  const Result<PageOptions> read = ReadOptions(request);
  if (!read) return Refused(read.reason());
  const companion::AnalysisOptions& options = read->analysis;
  const companion::PlotOptions& chart_options = read->chart;
  const Result<io::Input> input =
      io::ReadInput(folder, options.input, options.format, options.test_end);
  if (!input) return Refused(input.reason());
  if (!companion::IsChartOfFits(chart_options.kind)) {
    return Refused(
        "--kind: graficele sistemelor reparabile si ale testelor accelerate nu sunt "
        "pe aceasta pagina");
  }
  const companion::AnalyzeInputInfo info = companion::InfoOfInput(options, *input);
  const analysis::AnalysisRequest asked = companion::RequestForInput(options, *input);

  std::optional<Result<companion::AnalysisReport>> report;
  try {
    report.emplace(companion::Analyze(input->sample, asked));
  } catch (const std::exception& failure) {
    // As `analyze` says it when a numerical library gives up on the data.
    return Refused(info.name + ": " + companion::kNumericalFailure + " (" + failure.what() + ")");
  }
  if (!*report) return Refused(info.name + ": " + report->reason());

  PageReply reply;
  std::ostringstream json_text;
  companion::WriteAnalyzeJson(**report, asked, info, json_text);
  reply.json = std::move(json_text).str();
  std::ostringstream table_text;
  companion::WriteAnalyzeTable(**report, asked, info, table_text);
  reply.table = std::move(table_text).str();
  const Result<io::Chart> chart =
      companion::AnalysisChart(chart_options.kind, chart_options.paper, **report, *input, asked,
                               chart_options.bandwidth, options.input);
  // A chart that cannot be drawn is said where it would be, as `plot` says it;
  // the table and the JSON stand.
  const json chart_json =
      chart ? ChartJson(*chart) : json{{"refused", info.name + ": " + chart.reason()}};
  reply.chart = chart_json.dump(-1, ' ', false, json::error_handler_t::replace);
  if (input->lot_sample) reply.csv = CsvOfLot(folder, options);
  return reply;
}

}  // namespace fiab::webfit
