/*
 * Fits a sample whose failures carry modes, first as a whole, then mode by mode, and combines the
 * fitted modes into figures for the system. RunByModeCommand drives this and computes everything
 * before WriteJson or WriteTable puts out the first byte, so a refusal leaves `out` untouched. A
 * mode's refusal stays in its ModeReport and is shown in that mode's place, while a refusal of the
 * whole fit or of the system ends the command.
 */
#include "companion/by_mode_command.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "companion/analyze_json.h"
#include "companion/analyze_table.h"
#include "companion/json_numbers.h"
#include "companion/table_rows.h"

namespace fiab::companion {
namespace {

// The system's figures: t or the B-life's percent, the value and bounds.
struct SystemLives {
  // The first of each pair is the number as it was requested, so a B10 life is kept under 10, not
  // 0.1.
  std::vector<std::pair<double, analysis::SystemFigure>> reliability;
  std::vector<std::pair<double, analysis::SystemFigure>> b_lives;
};

// Refused modes are skipped and add no factor to the product, so the system's figures cover the
// fitted modes alone. The first time or percent that is refused discards the figures already
// gathered.
Result<SystemLives> SystemOf(const std::vector<ModeReport>& modes,
                             const analysis::AnalysisRequest& request) {
  std::vector<analysis::FittedMode> fits;
  for (const ModeReport& mode : modes) {
    if (!mode.report) continue;
    // Only the first fit of a mode counts towards the system, and a report that succeeded must
    // hold at least one.
    const FitReport& fit = mode.report->fits.front();
    fits.push_back({fit.fitted, fit.covariance});
  }
  SystemLives system;
  for (const double t : request.reliability_times) {
    const auto at = analysis::SystemReliability(fits, t, request.confidence);
    if (!at) return at.refusal();
    system.reliability.emplace_back(t, *at);
  }
  for (const double percent : request.b_life_percents) {
    // The analysis takes a fraction: a request for 10 percent asks for the life at 0.1.
    const auto life = analysis::SystemBLife(fits, percent / 100.0, request.confidence);
    if (!life) return life.refusal();
    system.b_lives.emplace_back(percent, *life);
  }
  return system;
}

Json PointsJson(const analysis::PlotPointList& points) {
  Json array = Json::array();
  for (const analysis::PlotPoint& point : points) {
    Json entry{{"t", Number(point.t)}, {"F", Number(point.F)}};
    // A point without "count" stands for a single one, so readers of the JSON must take 1 as the
    // default.
    if (point.count > 1) entry["count"] = point.count;
    array.push_back(entry);
  }
  return array;
}

void WriteJson(const AnalysisReport& whole, const std::vector<ModeReport>& modes,
               const SystemLives& system, const analysis::AnalysisRequest& request,
               const AnalyzeInputInfo& info, std::ostream& out) {
  // The whole population's fit is the top-level object; "modes" and "system" are added to it as
  // further keys.
  Json json = AnalyzeFitJson(whole.fits.front(), whole, request, info);
  json["modes"] = Json::array();
  for (const ModeReport& mode : modes) {
    // "refused" is present for each mode: null when it was fitted, otherwise the reason, and then
    // the entry has no fit keys.
    Json entry{{"mode", mode.mode}, {"refused", nullptr}};
    if (!mode.report) {
      entry["refused"] = mode.report.reason();
    } else {
      Json fit = AnalyzeFitJson(mode.report->fits.front(), *mode.report, request, info);
      fit["points"] = PointsJson(mode.report->points);
      // The fit's keys are merged into the entry beside "mode" and "refused"; a fit key with
      // either of those names would overwrite it.
      entry.update(fit);
    }
    json["modes"].push_back(entry);
  }
  Json reliability = Json::array();
  for (const auto& [t, at] : system.reliability) {
    reliability.push_back({{"t", Number(t)}, {"R", Number(at.value)}, {"bounds", Pair(at.bounds)}});
  }
  Json b_lives = Json::array();
  for (const auto& [percent, life] : system.b_lives) {
    b_lives.push_back(
        {{"p", Number(percent)}, {"t", Number(life.value)}, {"bounds", Pair(life.bounds)}});
  }
  json["system"] = {{"reliability", reliability}, {"b_lives", b_lives}};
  WriteAnalyzeFitJson(json, whole.points, request.points, out);
  out << '\n';
}

// "value  [lower; upper]", a dash for what is not there.
std::string FigureAndRange(const analysis::SystemFigure& figure) {
  return Join(Figure(figure.value), "  ", figure.bounds ? Range(*figure.bounds) : "-");
}

void WriteTable(const AnalysisReport& whole, const std::vector<ModeReport>& modes,
                const SystemLives& system, const analysis::AnalysisRequest& request,
                const AnalyzeInputInfo& info, std::ostream& out) {
  WriteAnalyzeTable(whole, request, info, out);
  out << "\nPe moduri de defectare: fiecare mod estimat cu defectarile celorlalte moduri\n"
         "  ca suspendari la timpii lor (moduri independente, concurente); o defectare\n"
         "  a altui mod intr-un interval: suspendare la inceputul intervalului.\n";
  for (const ModeReport& mode : modes) {
    // A refusal names its mode itself.
    if (!mode.report) {
      out << "\n" << mode.report.reason() << "\n";
      continue;
    }
    out << "\nModul \"" << mode.mode << "\"";
    WriteFitTable(mode.report->fits.front(), *mode.report, out);
  }
  out << "\nSistemul: R(t) = produsul R(t) al modurilor estimate, limite Fisher prin\n"
         "  metoda delta pe ln(-ln R) (duratele B: pe ln t)\n";
  // The B-lives come before the reliabilities here, each list in the order of the request.
  for (const auto& [percent, life] : system.b_lives) {
    Row(out, Join("B", Figure(percent), " al sistemului"), FigureAndRange(life));
  }
  for (const auto& [t, at] : system.reliability) {
    Row(out, Join("R(", Figure(t), ") al sistemului"), FigureAndRange(at));
  }
}

}  // namespace

std::vector<ModeReport> AnalyzeModes(const analysis::ModedSample& sample,
                                     const analysis::AnalysisRequest& request) {
  std::vector<ModeReport> modes;
  for (std::size_t mode = 0; mode < sample.modes.size(); ++mode) {
    // Generic so that the same test serves the exact failures and the interval ones; a mode seen
    // only in intervals still counts as failed.
    const auto of_mode = [&](const auto& units) { return units.mode == mode; };
    const bool failed = std::any_of(sample.units.begin(), sample.units.end(), of_mode) ||
                        std::any_of(sample.intervals.begin(), sample.intervals.end(), of_mode);
    const std::string& name = sample.modes[mode];
    // Tested before Analyze, because with the other modes' failures turned into suspensions this
    // mode's sample would hold no failure at all.
    if (!failed) {
      modes.push_back(
          {name, Refusal{"Modul \"" + name + "\" nu are nicio defectare: nu poate fi estimat."}});
      continue;
    }
    Result<AnalysisReport> report = Analyze(analysis::SampleOfMode(sample, mode), request);
    // The old reason is read into the new text before the assignment replaces it. Both refusals
    // built here name the mode, which WriteTable relies on when it prints the reason alone.
    if (!report) report = Refusal{"Modul \"" + name + "\": " + report.reason()};
    modes.push_back({name, std::move(report)});
  }
  return modes;
}

int RunByModeCommand(const analysis::ModedSample& sample, const analysis::AnalysisRequest& request,
                     const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                     std::ostream& err) {
  // No mode is passed, which asks for the whole population instead of one mode's sample.
  const Result<AnalysisReport> whole =
      Analyze(analysis::SampleOfMode(sample, std::nullopt), request);
  if (!whole) {
    err << info.name << ": " << whole.reason() << "\n";
    return 3;
  }
  const std::vector<ModeReport> modes = AnalyzeModes(sample, request);
  const Result<SystemLives> system = SystemOf(modes, request);
  if (!system) {
    err << info.name << ": " << system.reason() << "\n";
    return 3;
  }
  if (form == OutputForm::kJson) {
    WriteJson(*whole, modes, *system, request, info, out);
  } else {
    WriteTable(*whole, modes, *system, request, info, out);
  }
  return 0;
}

}  // namespace fiab::companion
