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
#include "companion/option_values.h"
#include "companion/plot_charts.h"
#include "companion/plot_parts.h"
#include "io/input_file.h"
#include "webfit/chart_json.h"

namespace fiab::webfit {
namespace {

using companion::ChartKind;
using nlohmann::json;

// The chart kinds by their names in `plot --kind`.
constexpr std::array<companion::Choice<ChartKind>, 5> kChartKinds{{
    {"weibull", ChartKind::kWeibullPaper},
    {"F", ChartKind::kFailedFraction},
    {"R", ChartKind::kReliability},
    {"f", ChartKind::kDensity},
    {"z", ChartKind::kHazard},
}};

std::optional<std::string> TextOf(const json& request, const char* key) {
  if (!request.contains(key)) return std::nullopt;
  return request.at(key).get<std::string>();
}

std::vector<std::string> TextsOf(const json& request, const char* key) {
  if (!request.contains(key)) return {};
  return request.at(key).get<std::vector<std::string>>();
}

companion::AnalysisOptionTexts OptionTextsOf(const json& request) {
  companion::AnalysisOptionTexts texts;
  texts.input = request.at("input").get<std::string>();
  texts.distribution = TextOf(request, "distribution");
  texts.method = TextOf(request, "method");
  texts.ranks = TextOf(request, "ranks");
  texts.confidence = TextOf(request, "confidence");
  texts.at = TextsOf(request, "at");
  texts.b = TextsOf(request, "b");
  texts.test_end = TextOf(request, "test-end");
  texts.format = TextOf(request, "format");
  return texts;
}

// The companion's own refusal of its input or options.
PageReply Refused(const std::string& reason) { return {"fiabilitate-cli: " + reason, {}, {}, {}, {}}; }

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
  const Result<companion::AnalysisOptions> options =
      companion::ReadAnalysisOptions(OptionTextsOf(request));
  if (!options) return Refused(options.reason());
  ChartKind kind = ChartKind::kWeibullPaper;
  if (const std::optional<std::string> kind_text = TextOf(request, "kind")) {
    const Result<ChartKind> parsed = companion::ParseChoiceOption("--kind", *kind_text, kChartKinds);
    if (!parsed) return Refused(parsed.reason());
    kind = *parsed;
  }
  const Result<io::Input> input =
      io::ReadInput(folder, options->input, options->format, options->test_end);
  if (!input) return Refused(input.reason());
  const companion::AnalyzeInputInfo info = companion::InfoOfInput(*options, *input);

  std::optional<Result<companion::AnalysisReport>> report;
  try {
    report.emplace(companion::Analyze(input->sample, options->request));
  } catch (const std::exception& failure) {
    // As `analyze` says it when a numerical library gives up on the data.
    return {info.name + ": " + companion::kNumericalFailure + " (" + failure.what() + ")",
            {}, {}, {}, {}};
  }
  if (!*report) return {info.name + ": " + report->reason(), {}, {}, {}, {}};

  PageReply reply;
  std::ostringstream json_text;
  companion::WriteAnalyzeJson(**report, options->request, info, json_text);
  reply.json = std::move(json_text).str();
  std::ostringstream table_text;
  companion::WriteAnalyzeTable(**report, options->request, info, table_text);
  reply.table = std::move(table_text).str();
  const Result<io::Chart> chart = companion::PlotChart(
      kind, **report, companion::PlotBand(**report, *input, options->request.confidence),
      options->request, companion::PlotNotes(**report, options->request, *input, options->input));
  // A chart that cannot be drawn is said where it would be, as `plot` says it;
  // the table and the JSON stand.
  const json chart_json =
      chart ? ChartJson(*chart) : json{{"refused", info.name + ": " + chart.reason()}};
  reply.chart = chart_json.dump(-1, ' ', false, json::error_handler_t::replace);
  if (input->lot_sample) reply.csv = CsvOfLot(folder, *options);
  return reply;
}

}  // namespace fiab::webfit
