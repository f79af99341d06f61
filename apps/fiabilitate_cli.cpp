// The command-line companion: reads the command line and runs one command.
// Every message for a person is one line on stderr; results go to stdout.
#include <malloc.h>

#include <CLI/CLI.hpp>
#include <array>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "companion/analysis_options.h"
#include "companion/analyze_command.h"
#include "companion/convert_command.h"
#include "companion/exit_codes.h"
#include "companion/help_texts.h"
#include "companion/option_values.h"
#include "companion/plot_command.h"
#include "companion/report_command.h"
#include "io/input_file.h"
#include "platform/directory_folder.h"

namespace {

using namespace fiab::companion;
namespace io = fiab::io;
using fiab::Estimation;
using fiab::Result;
using fiab::Status;

constexpr std::string_view kVersion = "fiabilitate-cli 1.0.0\n";

int Refuse(const std::string& message) {
  std::cerr << "fiabilitate-cli: " << message << '\n';
  return kExitBadInput;
}

// A command of the line, its own --help and the extra words CLI11 left.
struct Command {
  CLI::App* app;
  std::string_view help;
  bool help_asked = false;
};

Command AddCommand(CLI::App& program, const std::string& name, std::string_view help) {
  Command command{program.add_subcommand(name), help};
  command.app->set_help_flag();
  command.app->allow_extras();
  return command;
}

// Options given as text, read by option_values so every refusal is in the
// program's language.
void AddText(CLI::App* app, const std::string& name, std::optional<std::string>& text) {
  app->add_option_function<std::string>(name, [&text](const std::string& value) { text = value; });
}

void AddAnalysisOptions(CLI::App* app, AnalysisOptionTexts& texts) {
  AddText(app, "--distribution", texts.distribution);
  AddText(app, "--method", texts.method);
  AddText(app, "--ranks", texts.ranks);
  AddText(app, "--confidence", texts.confidence);
  app->add_option("--at", texts.at);
  app->add_option("--b", texts.b);
  AddText(app, "--test-end", texts.test_end);
  AddText(app, "--format", texts.format);
}

// The first word on the line that no command or option took.
std::optional<std::string> FirstUnknownWord(const CLI::App& program,
                                            const std::vector<Command>& commands) {
  for (const Command& command : commands) {
    if (!command.app->remaining().empty()) return command.app->remaining().front();
  }
  if (!program.remaining().empty()) return program.remaining().front();
  return std::nullopt;
}

// CLI11's own refusals, in the program's language.
std::string Explain(const CLI::ParseError& error) {
  const std::string what = error.what();
  const std::string option = what.substr(0, what.find(':'));
  if (error.get_name() == "ArgumentMismatch") {
    return what.find("received") != std::string::npos ? option + ": optiunea se da o singura data"
                                                      : option + ": lipseste valoarea optiunii";
  }
  return "linie de comanda gresita la " + option;
}

constexpr std::array<Choice<Estimation>, 2> kEstimations{{
    {"p", Estimation::kParametric},
    {"n", Estimation::kNonParametric},
}};

// The answer of --estimation into `estimation` when it was given; the
// refusal otherwise.
Status ReadEstimation(const std::optional<std::string>& text,
                                            std::optional<Estimation>& estimation) {
  if (!text) return {};
  const auto parsed = ParseChoiceOption("--estimation", *text, kEstimations);
  if (!parsed) return parsed.refusal();
  estimation = *parsed;
  return {};
}

int RunConvert(const fiab::Folder& folder, const std::string& in, const std::string& out,
               const std::optional<std::string>& estimation,
               const std::optional<std::string>& test_end, io::Overwrite overwrite) {
  if (out.empty()) return Refuse("convert: lipsesc IN si OUT");
  ConvertOptions options;
  options.in = in;
  options.out = out;
  options.overwrite = overwrite;
  if (const Status read = ReadEstimation(estimation, options.estimation); !read) {
    return Refuse(read.reason());
  }
  if (test_end) {
    const auto parsed = ParseTimeOption("--test-end", *test_end);
    if (!parsed) return Refuse(parsed.reason());
    options.test_end = *parsed;
  }
  return RunConvertCommand(folder, options, std::cout, std::cerr);
}

int RunReport(const fiab::Folder& folder, const std::string& lot,
              const std::optional<std::string>& typed_r,
              const std::optional<std::string>& estimation) {
  if (lot.empty()) return Refuse("report: lipseste LOT");
  if (!typed_r) return Refuse("report: lipseste --R r");
  if (typed_r->empty() || typed_r->find_first_of(" \t") != std::string::npos) {
    return Refuse("--R: \"" + *typed_r + "\" nu este o valoare tastata fara spatii");
  }
  ReportOptions options{lot, *typed_r, std::nullopt};
  if (const Status read = ReadEstimation(estimation, options.estimation); !read) {
    return Refuse(read.reason());
  }
  return RunReportCommand(folder, options, std::cout, std::cerr);
}

int RunAnalyze(const fiab::Folder& folder, const AnalysisOptionTexts& texts, OutputForm form) {
  if (texts.input.empty()) return Refuse("analyze: lipseste INTRARE");
  const Result<AnalysisOptions> options = ReadAnalysisOptions(texts);
  if (!options) return Refuse(options.reason());
  const AnalysisOptions& analysis = *options;
  Result<io::Input> input =
      io::ReadInput(folder, analysis.input, analysis.format, analysis.test_end);
  if (!input) return Refuse(input.reason());
  io::Input& read = *input;
  const AnalyzeInputInfo info = InfoOfInput(analysis, read);
  return RunAnalyzeCommand(std::move(read.sample), analysis.request, info, form, std::cout,
                           std::cerr);
}

constexpr std::array<Choice<ChartKind>, 5> kChartKinds{{
    {"weibull", ChartKind::kWeibullPaper},
    {"F", ChartKind::kFailedFraction},
    {"R", ChartKind::kReliability},
    {"f", ChartKind::kDensity},
    {"z", ChartKind::kHazard},
}};

// The page's sides, in pixels or points.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 8000;

struct PlotTexts {
  AnalysisOptionTexts analysis;
  std::optional<std::string> out;
  std::optional<std::string> kind;
  std::optional<std::string> width;
  std::optional<std::string> height;
};

int RunPlot(const fiab::Folder& folder, const PlotTexts& texts) {
  if (texts.analysis.input.empty()) return Refuse("plot: lipseste INTRARE");
  if (!texts.out) return Refuse("plot: lipseste --out FISIER");
  const Result<AnalysisOptions> read = ReadAnalysisOptions(texts.analysis);
  if (!read) return Refuse(read.reason());
  const AnalysisOptions& analysis = *read;
  PlotOptions options;
  options.input = analysis.input;
  options.request = analysis.request;
  options.out = *texts.out;
  if (texts.kind) {
    const auto kind = ParseChoiceOption("--kind", *texts.kind, kChartKinds);
    if (!kind) return Refuse(kind.reason());
    options.kind = *kind;
  }
  for (const auto& [text, side, name] : {std::tuple{&texts.width, &options.width, "--width"},
                                         std::tuple{&texts.height, &options.height, "--height"}}) {
    if (!*text) continue;
    const auto parsed = ParseWholeOption(name, **text, kSmallestSide, kLargestSide);
    if (!parsed) return Refuse(parsed.reason());
    *side = *parsed;
  }
  const Result<io::Input> input =
      io::ReadInput(folder, analysis.input, analysis.format, analysis.test_end);
  if (!input) return Refuse(input.reason());
  return RunPlotCommand(*input, options, std::cout, std::cerr);
}

int Run(int argc, char** argv) {
  CLI::App program("fiabilitate-cli", "fiabilitate-cli");
  program.set_help_flag();
  program.allow_extras();
  bool help = false;
  bool version = false;
  program.add_flag("--help,-h", help);
  program.add_flag("--version", version);

  std::vector<Command> commands;
  commands.reserve(4);  // the references below must stay valid
  Command& report = commands.emplace_back(AddCommand(program, "report", kReportHelp));
  Command& analyze = commands.emplace_back(AddCommand(program, "analyze", kAnalyzeHelp));
  Command& plot = commands.emplace_back(AddCommand(program, "plot", kPlotHelp));
  Command& convert = commands.emplace_back(AddCommand(program, "convert", kConvertHelp));
  for (Command& command : commands) command.app->add_flag("--help,-h", command.help_asked);

  std::string report_lot;
  std::optional<std::string> report_r;
  std::optional<std::string> estimation;
  report.app->add_option("LOT", report_lot);
  AddText(report.app, "--R", report_r);
  AddText(report.app, "--estimation", estimation);

  AnalysisOptionTexts analyze_texts;
  bool json = false;
  analyze.app->add_option("INPUT", analyze_texts.input);
  AddAnalysisOptions(analyze.app, analyze_texts);
  analyze.app->add_flag("--json", json);

  PlotTexts plot_texts;
  plot.app->add_option("INPUT", plot_texts.analysis.input);
  AddAnalysisOptions(plot.app, plot_texts.analysis);
  AddText(plot.app, "--out", plot_texts.out);
  AddText(plot.app, "--kind", plot_texts.kind);
  AddText(plot.app, "--width", plot_texts.width);
  AddText(plot.app, "--height", plot_texts.height);

  std::string convert_in;
  std::string convert_out;
  std::optional<std::string> convert_test_end;
  bool force = false;
  convert.app->add_option("IN", convert_in);
  convert.app->add_option("OUT", convert_out);
  AddText(convert.app, "--estimation", estimation);
  AddText(convert.app, "--test-end", convert_test_end);
  convert.app->add_flag("--force", force);

  try {
    program.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return Refuse(Explain(error));
  }
  if (const auto word = FirstUnknownWord(program, commands)) {
    return Refuse("optiune sau argument necunoscut: " + *word);
  }
  for (const Command& command : commands) {
    if (!command.help_asked) continue;
    std::cout << command.help;
    if (command.app == analyze.app || command.app == plot.app) std::cout << kAnalyzeOptionsHelp;
    if (command.app == analyze.app) std::cout << kAnalyzeJsonHelp;
    return kExitDone;
  }
  if (help) {
    std::cout << kProgramHelp;
    return kExitDone;
  }
  if (version) {
    std::cout << kVersion;
    return kExitDone;
  }
  // Lot files are read as the program reads them, from the folder of the
  // current directory; an unreachable one is an empty folder.
  std::error_code no_directory;
  const fiab::DirectoryFolder folder(std::filesystem::current_path(no_directory));
  if (convert.app->parsed())
    return RunConvert(folder, convert_in, convert_out, estimation, convert_test_end,
                      force ? io::Overwrite::kReplace : io::Overwrite::kNever);
  if (analyze.app->parsed()) {
    return RunAnalyze(folder, analyze_texts, json ? OutputForm::kJson : OutputForm::kTable);
  }
  if (plot.app->parsed()) return RunPlot(folder, plot_texts);
  if (report.app->parsed()) return RunReport(folder, report_lot, report_r, estimation);
  return Refuse("lipseste comanda (fiabilitate-cli --help arata comenzile)");
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) then fails the write, which is told,
  // instead of ending the process with nothing said and a temporary left.
  std::signal(SIGXFSZ, SIG_IGN);
  // A large analysis makes and frees lists of many megabytes in turn. Kept
  // in the heap instead of given back to the system, a freed list's memory
  // serves the next one at once, without a page fault for each of its pages.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  int exit_code = 0;
  try {
    exit_code = Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "fiabilitate-cli: memoria nu ajunge pentru aceste date\n";
    return 3;
  }
  // A result that could not be written (a full disk, a closed pipe) is not
  // a success.
  if (exit_code == 0 && !std::cout.flush()) {
    std::cerr << "fiabilitate-cli: rezultatul nu a putut fi scris la iesirea standard\n";
    return 2;
  }
  return exit_code;
}
