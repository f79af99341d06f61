/*
 * Computes the analysis of a fleet of repairable systems and writes it as a text table or a JSON
 * object. AnalyseRepairable gathers the mean cumulative function, the power-law fit and the trend
 * tests into one report, and the two writers only format it. A missing power-law fit or trend test
 * does not stop the report: the table prints a reason in its place and the JSON a null. The JSON
 * points of the mean cumulative function are written straight to the stream instead of being built
 * as a tree.
 */
#include "companion/repairable_report.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "companion/json_list_writer.h"
#include "companion/json_numbers.h"
#include "companion/table_rows.h"

namespace fiab::companion {
namespace {

// These short names are values in the JSON output, so programs that read it depend on them;
// BoundsMethodText is the wording for the table.
const char* BoundsMethodName(analysis::PowerLawBoundsMethod method) {
  return method == analysis::PowerLawBoundsMethod::kChiSquare ? "chi2" : "fisher";
}

const char* BoundsMethodText(analysis::PowerLawBoundsMethod method) {
  return method == analysis::PowerLawBoundsMethod::kChiSquare
             ? "chi-patrat exacte (un singur sistem)"
             : "Fisher, pe scara logaritmica (mai multe sisteme)";
}

// An absent test becomes a JSON null, so the key is there either way.
Json TestJson(const std::optional<analysis::TrendTest>& test) {
  if (!test) return nullptr;
  return Json{{"statistic", Number(test->statistic)}, {"p", Number(test->p)}};
}

// `statistic` is the symbol printed before the value, such as U or chi2. An absent test still gets
// its row, with the reason: each system stopped at its only failure.
void WriteTest(std::ostream& out, const std::string& label, const char* statistic,
               const std::optional<analysis::TrendTest>& test) {
  if (!test) {
    Row(out, label, "- (nicio defectare de testat: fiecare sistem s-a oprit la unica defectare)");
    return;
  }
  Row(out, label, Join(statistic, " = ", Figure(test->statistic), ", p = ", Figure(test->p)));
}

// Four numbers of at most 24 characters and the keys around them.
constexpr std::size_t kMcfPointChars = 160;

// Writes one point as {"t":..,"mcf":..,"bounds":[lower,upper]} and returns the end of the text,
// with no terminating zero. The caller must provide kMcfPointChars characters: the fixed text
// takes 5 + 7 + 11 + 1 + 2 = 26 and four numbers at most 96, 122 in all. Each count given to
// copy_n must equal the length of its literal, so changing a key means changing its count.
char* WriteMcfPointText(const analysis::McfPoint& point, char* out) {
  out = WriteJsonNumber(point.t, std::copy_n("{\"t\":", 5, out));
  out = WriteJsonNumber(point.mcf, std::copy_n(",\"mcf\":", 7, out));
  out = WriteJsonNumber(point.bounds.lower, std::copy_n(",\"bounds\":[", 11, out));
  out = WriteJsonNumber(point.bounds.upper, std::copy_n(",", 1, out));
  return std::copy_n("]}", 2, out);
}

}  // namespace

Result<RepairableReport> AnalyseRepairable(const std::vector<analysis::RepairableSystem>& systems,
                                           const std::string& input, double confidence) {
  int failures = 0;
  for (const analysis::RepairableSystem& system : systems) {
    failures += static_cast<int>(system.failure_times.size());
  }
  // Systems without failures are accepted as long as one system has some; an empty list also ends
  // here, with a sum of 0.
  if (failures == 0) return Refusal{"Niciun sistem nu are defectari: nu este nimic de analizat."};
  // The values follow the order of RepairableReport's fields. The power-law result is stored as it
  // comes, refusal included, so the mean cumulative function can still be reported without a fit.
  return RepairableReport{input,
                          confidence,
                          static_cast<int>(systems.size()),
                          failures,
                          analysis::MeanCumulativeFunction(systems, confidence),
                          analysis::FitPowerLaw(systems, confidence),
                          analysis::TestForTrend(systems)};
}

void WriteRepairableTable(const RepairableReport& report, std::ostream& out) {
  out << "Analiza sistemelor reparabile din " << report.input << "\n";
  Row(out, "sisteme", std::to_string(report.systems));
  Row(out, "defectari", std::to_string(report.failures));
  Row(out, "incredere", Join("bilaterala, C = ", Figure(report.confidence)));
  out << "Conventii: fiecare sistem este observat de la 0 pana la randul sau E (sau pana la\n"
         "  ultima defectare, fara rand E); un sistem numara in multimea de risc cat timp\n"
         "  este observat; defectarile la acelasi timp sunt simultane.\n";
  out << "\nFunctia medie cumulata (Nelson), limite pe scara logaritmica\n";
  out << "  t              sisteme observate  defectari  MCF            limite\n";
  for (const analysis::McfPoint& point : report.mcf) {
    char line[160];
    // snprintf keeps a row within the buffer by cutting it at 159 characters, so wider columns
    // need a larger buffer. The c_str() pointers stay valid because the temporaries live until the
    // call ends.
    std::snprintf(line, sizeof line, "  %-14s %-18d %-10s %-14s %s\n", Figure(point.t).c_str(),
                  point.at_risk, Figure(point.failures).c_str(), Figure(point.mcf).c_str(),
                  Range(point.bounds).c_str());
    out << line;
  }
  out << "\nProcesul putere (Crow-AMSAA): intensitatea lambda beta t^(beta - 1),\n"
         "  verosimilitate maxima peste toate sistemele\n";
  // The power-law result may be dereferenced only after this test; otherwise it holds just the
  // reason.
  if (!report.power_law) {
    Row(out, "beta, lambda", Join("- (", report.power_law.reason(), ")"));
  } else {
    const analysis::PowerLawFit& fit = *report.power_law;
    Row(out, "beta (forma)", Join(Figure(fit.beta), "  ", Range(fit.beta_bounds)));
    Row(out, "lambda (scara, in unitatea de timp la -beta)",
        Join(Figure(fit.lambda), "  ", Range(fit.lambda_bounds)));
    Row(out, "limitele", BoundsMethodText(fit.bounds_method));
    Row(out, Join("intensitatea la sfarsit (t = ", Figure(fit.end), ")"),
        Figure(fit.intensity_at_end));
    Row(out, "MTBF instantaneu la sfarsit", Figure(fit.mtbf_at_end));
  }
  out << "\nTeste de tendinta (p bilateral fata de \"fara tendinta\")\n";
  WriteTest(out, "Laplace", "U", report.trend.laplace);
  WriteTest(out, "MIL-HDBK-189", "chi2", report.trend.mil_hdbk_189);
}

void WriteRepairableJson(const RepairableReport& report, std::ostream& out) {
  Json json;
  json["input"] = report.input;
  json["systems"] = report.systems;
  json["failures"] = report.failures;
  json["confidence"] = Number(report.confidence);
  json["mcf"] = nullptr;  // its place: the points are written there straight
  if (report.power_law) {
    const analysis::PowerLawFit& fit = *report.power_law;
    json["power_law"] = {
        {"beta", Number(fit.beta)},
        {"lambda", Number(fit.lambda)},
        {"bounds", {{"beta", Pair(fit.beta_bounds)}, {"lambda", Pair(fit.lambda_bounds)}}},
        {"bounds_method", BoundsMethodName(fit.bounds_method)},
        {"intensity_at_end", Number(fit.intensity_at_end)},
        {"mtbf_at_end", Number(fit.mtbf_at_end)}};
  } else {
    json["power_law"] = nullptr;
  }
  json["trend"] = {{"laplace", TestJson(report.trend.laplace)},
                   {"mil_hdbk_189", TestJson(report.trend.mil_hdbk_189)}};
  // The key must be the one set to null above: the points take the place of that value. This
  // avoids a Json node for every number when there are many failures.
  WriteWithStreamedValue(
      json, "mcf",
      [&report](std::ostream& to) {
        WriteJsonList(std::span<const analysis::McfPoint>(report.mcf), kMcfPointChars,
                      WriteMcfPointText, to);
      },
      out);
  out << '\n';
}

}  // namespace fiab::companion
