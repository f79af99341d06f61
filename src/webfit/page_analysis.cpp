#include "webfit/page_analysis.h"

#include <array>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "companion/analysis_options.h"
#include "companion/analyze_fits.h"
#include "companion/analyze_json.h"
#include "companion/analyze_table.h"
#include "companion/convert_command.h"
#include "companion/option_table.h"
#include "companion/option_values.h"
#include "companion/plot_charts.h"
#include "companion/plot_command.h"
#include "companion/plot_parts.h"
#include "io/input_file.h"
#include "webfit/chart_json.h"

namespace fiab::webfit {
namespace {

using companion::ChartKind;
using nlohmann::json;

std::optional<std::string> TextOf(const json& request, const char* key) {
  if (!request.contains(key)) return std::nullopt;
  return request.at(key).get<std::string>();
}

// The request's options as the words of a command line: each key but the
// input and the chart kind as its option, a list as the option repeated.
std::vector<std::string> OptionWordsOf(const json& request) {
  std::vector<std::string> words;
  for (const auto& [key, value] : request.items()) {
    if (key == "input" || key == "kind") continue;
    for (const json& text : value.is_array() ? value : json::array({value})) {
      words.push_back("--" + key);
      words.push_back(text.get<std::string>());
    }
  }
  return words;
}

// The analysis options of the request, read by the rows `analyze` reads its
// own by, so every value is checked and refused as on the command line.
Result<companion::AnalysisOptions> ReadOptions(const json& request) {
  companion::AnalysisOptions options;
  options.input = request.at("input").get<std::string>();
  std::vector<companion::Option> rows = companion::AnalysisOptionRows(options);
  const Result<companion::WordsRead> read =
      companion::ReadWords("analyze", rows, {}, OptionWordsOf(request));
  if (!read) return read.refusal();
  return options;
}

// The companion's own refusal of its input or options.
PageReply Refused(const std::string& reason) {
  return {"fiabilitate-cli: " + reason, {}, {}, {}, {}};
}

// A lot file's units as the CSV `convert` writes, suspended where the
// analysis suspends them.
std::string CsvOfLot(const Folder& folder, const companion::AnalysisOptions& options) {
  companion::ConvertOptions convert;
  convert.in = options.input;
  convert.out = "-";
  convert.test_end = options.test_end;
  std::ostringstream csv;
  std::ostringstream refusal;
  if (companion::RunConvertCommand(folder, convert, csv, refusal) != 0) return {};
  return std::move(csv).str();
}

}  // namespace

PageReply AnalyzeForPage(const std::string& request_text, const Folder& folder) {
  const json request = json::parse(request_text);
  const Result<companion::AnalysisOptions> options = ReadOptions(request);
  if (!options) return Refused(options.reason());
  ChartKind kind = ChartKind::kWeibullPaper;
  if (const std::optional<std::string> kind_text = TextOf(request, "kind")) {
    const Result<ChartKind> parsed =
        companion::ParseChoiceOption("--kind", *kind_text, companion::kChartKinds);
    if (!parsed) return Refused(parsed.reason());
    kind = *parsed;
  }
  const Result<io::Input> input =
      io::ReadInput(folder, options->input, options->format, options->test_end);
  if (!input) return Refused(input.reason());
  if (!companion::IsChartOfFits(kind)) {
    return Refused(
        "--kind: graficele sistemelor reparabile si ale testelor accelerate nu sunt "
        "pe aceasta pagina");
  }
  const companion::AnalyzeInputInfo info = companion::InfoOfInput(*options, *input);
  const analysis::AnalysisRequest asked = companion::RequestForInput(*options, *input);

  std::optional<Result<companion::AnalysisReport>> report;
  try {
    report.emplace(companion::Analyze(input->sample, asked));
  } catch (const std::exception& failure) {
    // As `analyze` says it when a numerical library gives up on the data.
    return {info.name + ": " + companion::kNumericalFailure + " (" + failure.what() + ")",
            {},
            {},
            {},
            {}};
  }
  if (!*report) return {info.name + ": " + report->reason(), {}, {}, {}, {}};

  PageReply reply;
  std::ostringstream json_text;
  companion::WriteAnalyzeJson(**report, asked, info, json_text);
  reply.json = std::move(json_text).str();
  std::ostringstream table_text;
  companion::WriteAnalyzeTable(**report, asked, info, table_text);
  reply.table = std::move(table_text).str();
  const Result<io::Chart> chart = companion::AnalysisChart(kind, std::nullopt, **report, *input,
                                                           asked, std::nullopt, options->input);
  // A chart that cannot be drawn is said where it would be, as `plot` says it;
  // the table and the JSON stand.
  const json chart_json =
      chart ? ChartJson(*chart) : json{{"refused", info.name + ": " + chart.reason()}};
  reply.chart = chart_json.dump(-1, ' ', false, json::error_handler_t::replace);
  if (input->lot_sample) reply.csv = CsvOfLot(folder, *options);
  return reply;
}

}  // namespace fiab::webfit
