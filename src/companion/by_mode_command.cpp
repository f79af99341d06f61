#include "companion/by_mode_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "companion/analyze_fits.h"
#include "companion/analyze_json.h"
#include "companion/analyze_table.h"
#include "companion/json_numbers.h"
#include "companion/table_rows.h"

namespace fiab::companion {
namespace {

// One mode: its report, or why it has none.
struct ModeReport {
  std::string mode;
  Result<AnalysisReport> report;
};

struct SystemLives {
  std::vector<ReliabilityAt> reliability;
  std::vector<BLife> b_lives;
};

Result<SystemLives> SystemOf(const std::vector<analysis::ModeFit>& fits,
                             const analysis::AnalysisRequest& request) {
  SystemLives system;
  for (const double t : request.reliability_times) {
    const auto at = analysis::SystemReliability(fits, t, request.confidence);
    if (!at) return at.refusal();
    system.reliability.push_back({t, at->value, at->bounds});
  }
  for (const double percent : request.b_life_percents) {
    const auto life = analysis::SystemBLife(fits, percent / 100.0, request.confidence);
    if (!life) return life.refusal();
    system.b_lives.push_back({percent, life->value, life->bounds});
  }
  return system;
}

Json PointsJson(const analysis::PlotPointList& points) {
  Json array = Json::array();
  for (const analysis::PlotPoint& point : points) {
    Json entry{{"t", Number(point.t)}, {"F", Number(point.F)}};
    if (point.count > 1) entry["count"] = point.count;
    array.push_back(entry);
  }
  return array;
}

void WriteJson(const AnalysisReport& whole, const std::vector<ModeReport>& modes,
               const SystemLives& system, const analysis::AnalysisRequest& request,
               const AnalyzeInputInfo& info, std::ostream& out) {
  Json json = AnalyzeFitJson(whole.fits.front(), whole, request, info);
  json["modes"] = Json::array();
  for (const ModeReport& mode : modes) {
    Json entry{{"mode", mode.mode}, {"refused", nullptr}};
    if (!mode.report) {
      entry["refused"] = mode.report.reason();
    } else {
      Json fit = AnalyzeFitJson(mode.report->fits.front(), *mode.report, request, info);
      fit["points"] = PointsJson(mode.report->points);
      entry.update(fit);
    }
    json["modes"].push_back(entry);
  }
  Json reliability = Json::array();
  for (const ReliabilityAt& at : system.reliability) {
    reliability.push_back({{"t", Number(at.t)}, {"R", Number(at.R)}, {"bounds", Pair(at.bounds)}});
  }
  Json b_lives = Json::array();
  for (const BLife& life : system.b_lives) {
    b_lives.push_back(
        {{"p", Number(life.percent)}, {"t", Number(life.t)}, {"bounds", Pair(life.bounds)}});
  }
  json["system"] = {{"reliability", reliability}, {"b_lives", b_lives}};
  WriteAnalyzeFitJson(json, whole.points, request.points, out);
  out << '\n';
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
  for (const BLife& life : system.b_lives) {
    Row(out, Join("B", Figure(life.percent), " al sistemului"),
        Join(Figure(life.t), "  ", Range(*life.bounds)));
  }
  for (const ReliabilityAt& at : system.reliability) {
    Row(out, Join("R(", Figure(at.t), ") al sistemului"),
        Join(Figure(at.R), "  ", Range(*at.bounds)));
  }
}

}  // namespace

int RunByModeCommand(const analysis::ModedSample& sample, const analysis::AnalysisRequest& request,
                     const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                     std::ostream& err) {
  const Result<AnalysisReport> whole =
      Analyze(analysis::SampleOfMode(sample, std::nullopt), request);
  if (!whole) {
    err << info.name << ": " << whole.reason() << "\n";
    return 3;
  }
  const std::vector<analysis::ModeFit> fits = analysis::FitByMode(sample);
  std::vector<ModeReport> modes;
  for (std::size_t i = 0; i < fits.size(); ++i) {
    if (!fits[i].fit) {
      modes.push_back({fits[i].mode, fits[i].fit.refusal()});
      continue;
    }
    modes.push_back({fits[i].mode, Analyze(analysis::SampleOfMode(sample, i), request)});
  }
  const Result<SystemLives> system = SystemOf(fits, request);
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
