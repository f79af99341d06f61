/*
 * Estimates survival from a sample without assuming a distribution and writes the result as a
 * table or JSON. The estimate is a variant: a product-limit estimate carries Kaplan-Meier and
 * Nelson-Aalen rows, a Turnbull estimate carries intervals with their mass. Both writers ask which
 * one they hold and branch once on it. The table also counts the units and explains what delayed
 * entry did to the estimate, which needs the sample itself and not only the estimate.
 */
#include "companion/survival_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "analysis/nonparametric_estimate.h"
#include "analysis/unit_counts.h"
#include "companion/analyze_json.h"
#include "companion/json_numbers.h"
#include "io/shortest_number.h"

namespace fiab::companion {
namespace {

using analysis::KaplanMeierRow;
using analysis::NelsonAalenRow;
using analysis::ProductLimitEstimate;
using analysis::TurnbullEstimate;
using analysis::TurnbullInterval;

// The top-level keys are the same for both methods, but the shape of "rows" is not: Kaplan-Meier
// rows have t, R and bounds, Turnbull rows start, end and mass. Readers should look at "method"
// first.
void WriteJson(const analysis::NonparametricEstimate& estimate, double confidence,
               const AnalyzeInputInfo& info, std::ostream& out) {
  Json json;
  json["input"] = InputJson(info);
  // get_if gives null when the variant holds the other alternative, so this pointer also serves as
  // the test for the method below.
  const auto* product_limit = std::get_if<ProductLimitEstimate>(&estimate);
  json["method"] = product_limit ? "kaplan-meier" : "turnbull";
  json["confidence"] = confidence;
  Json rows = Json::array();
  // Stays null for Turnbull, which has no Nelson-Aalen rows; an empty array would instead mean
  // that the method applied and gave none.
  Json nelson_aalen = nullptr;
  if (product_limit) {
    for (const KaplanMeierRow& row : product_limit->kaplan_meier) {
      rows.push_back({{"t", row.t},
                      {"at_risk", row.at_risk},
                      {"failures", row.failures},
                      {"R", row.R},
                      {"F", 1 - row.R},
                      {"bounds", row.bounds ? Pair(*row.bounds) : Json(nullptr)}});
    }
    nelson_aalen = Json::array();
    for (const NelsonAalenRow& row : product_limit->nelson_aalen) {
      nelson_aalen.push_back({{"t", row.t}, {"H", row.H}, {"bounds", Pair(row.bounds)}});
    }
  } else {
    // The last interval can reach to infinity, for which JSON has no number, so the end goes
    // through Number while the other fields are stored directly.
    for (const TurnbullInterval& row : std::get<TurnbullEstimate>(estimate).intervals) {
      rows.push_back(
          {{"start", row.start}, {"end", Number(row.end)}, {"mass", row.mass}, {"F", row.F}});
    }
  }
  json["rows"] = std::move(rows);
  json["nelson_aalen"] = std::move(nelson_aalen);
  out << JsonText(json) << '\n';
}

// A number in a column of the table: six significant digits.
std::string Cell(double value, int width) {
  char text[48];
  // Infinity gets a word of its own, since printf would write "inf"; it occurs as the end of an
  // unbounded Turnbull interval.
  if (std::isinf(value)) {
    std::snprintf(text, sizeof text, "%*s", width, "infinit");
  } else {
    // The width is a minimum and the text is right-aligned: 1234567 at width 12 becomes
    // 1.23457e+06 after one space.
    std::snprintf(text, sizeof text, "%*.6g", width, value);
  }
  return text;
}

// Used for headings and counts. Text longer than the width pushes the later columns to the right,
// and text beyond 63 characters is cut. The width counts bytes, so letters outside ASCII would
// upset the alignment.
std::string Cell(const std::string& text, int width) {
  char cell[64];
  std::snprintf(cell, sizeof cell, "%*s", width, text.c_str());
  return cell;
}

// The widths in each heading must match those of its rows. A Kaplan-Meier row without bounds
// prints two dashes, so that the columns still line up.
void WriteProductLimitTable(const ProductLimitEstimate& estimate, std::ostream& out) {
  out << "Kaplan-Meier: R(t) cu varianta Greenwood, limite pe log(-log R)\n"
      << Cell("t", 12) << Cell("la risc", 10) << Cell("defectari", 10) << Cell("R(t)", 12)
      << Cell("F(t)", 12) << Cell("R inferior", 12) << Cell("R superior", 12) << '\n';
  for (const KaplanMeierRow& row : estimate.kaplan_meier) {
    out << Cell(row.t, 12) << Cell(std::to_string(row.at_risk), 10)
        << Cell(std::to_string(row.failures), 10) << Cell(row.R, 12) << Cell(1 - row.R, 12)
        << (row.bounds ? Cell(row.bounds->lower, 12) + Cell(row.bounds->upper, 12)
                       : Cell("-", 12) + Cell("-", 12))
        << '\n';
  }
  out << "\nNelson-Aalen: H(t) cu varianta Aalen (suma d/n^2), limite pe log H\n"
      << Cell("t", 12) << Cell("H(t)", 12) << Cell("H inferior", 12) << Cell("H superior", 12)
      << '\n';
  for (const NelsonAalenRow& row : estimate.nelson_aalen) {
    out << Cell(row.t, 12) << Cell(row.H, 12) << Cell(row.bounds.lower, 12)
        << Cell(row.bounds.upper, 12) << '\n';
  }
}

// The iteration count and log-likelihood in the heading show how the self-consistent search ended.
// F is the value at the end of each interval; within an interval the estimate does not say how the
// mass is spread.
void WriteTurnbullTable(const TurnbullEstimate& estimate, std::ostream& out) {
  out << "Turnbull: estimarea neparametrica de verosimilitate maxima (autoconsistenta, "
      << estimate.iterations << " pasi, lnL = " << io::FormatShortReal(estimate.loglik) << ")\n"
      << "intervalele cele mai interioare (inceput, sfarsit], masa lor si F la sfarsit\n"
      << Cell("inceput", 12) << Cell("sfarsit", 12) << Cell("masa", 12) << Cell("F", 12) << '\n';
  for (const TurnbullInterval& row : estimate.intervals) {
    out << Cell(row.start, 12) << Cell(row.end, 12) << Cell(row.mass, 12) << Cell(row.F, 12)
        << '\n';
  }
}

// What delayed entry made of the estimate: the risk sets counted from entry,
// an estimate conditional on the first entry when no unit was watched from
// the start, and a gap no unit was watched across, after which R stays 0.
void WriteEntryNotes(const analysis::NonparametricEstimate& estimate,
                     const analysis::Sample& sample, const analysis::UnitCounts& counts,
                     std::ostream& out) {
  // With no delayed unit there is nothing to explain, and the table goes on without notes.
  if (counts.delayed == 0) return;
  out << "intrare intarziata: " << counts.delayed
      << " unitati sunt la risc numai dupa intrarea lor; verosimilitatea este conditionata "
         "de supravietuirea pana la intrare\n";
  // Only when every unit entered late is the whole estimate conditional: with entries at 50 and 80
  // it describes survival given survival to 50, the earliest. A single unit watched from the start
  // removes this note.
  if (counts.delayed == counts.units) {
    // Reading the first entry relies on the list not being empty, which the check that all units
    // are delayed must ensure.
    double first = sample.entries[0].time;
    for (const analysis::EntryUnits& units : sample.entries) first = std::min(first, units.time);
    out << "toate unitatile au intrat tarziu: estimarea este conditionata de supravietuirea "
           "pana la prima intrare, t = "
        << io::FormatShortReal(first) << '\n';
  }
  // The generic lambda is compiled for both alternatives, so each estimate type must keep a member
  // emptied_at of the same type.
  const std::optional<double> emptied_at =
      std::visit([](const auto& either) { return either.emptied_at; }, estimate);
  if (emptied_at) {
    out << "dupa t = " << io::FormatShortReal(*emptied_at)
        << " nicio unitate nu a ramas la risc pana la intrarea altora: R = 0 de aici "
           "incolo, iar estimarea nu spune nimic despre supravietuirea peste acest gol\n";
  }
}

void WriteTable(const analysis::NonparametricEstimate& estimate, const analysis::Sample& sample,
                double confidence, const AnalyzeInputInfo& info, std::ostream& out) {
  // The counts are taken once, for the heading and the entry notes alike.
  const analysis::UnitCounts counts = analysis::CountUnits(sample);
  out << "Estimare neparametrica: " << info.name << '\n'
      << "unitati " << counts.units << ": " << counts.exact_failures
      << " defectari la timp cunoscut, " << counts.interval_failures << " in intervale, "
      << counts.suspensions << " suspendate\n"
      << "nivel de incredere bilateral " << io::FormatShortReal(confidence * 100) << " %\n";
  WriteEntryNotes(estimate, sample, counts, out);
  out << '\n';
  // If the variant ever gains a third alternative, std::get in the else branch would throw, so
  // this branch and the one in WriteJson must be extended with it.
  if (const auto* product_limit = std::get_if<ProductLimitEstimate>(&estimate)) {
    WriteProductLimitTable(*product_limit, out);
  } else {
    WriteTurnbullTable(std::get<TurnbullEstimate>(estimate), out);
  }
}

}  // namespace

int RunSurvivalCommand(const analysis::Sample& sample, double confidence,
                       const AnalyzeInputInfo& info, OutputForm form, std::ostream& out,
                       std::ostream& err) {
  // The estimator chooses the method; this function only passes on its refusal, after the input's
  // name, and returns 3 with nothing written on `out`.
  const Result<analysis::NonparametricEstimate> estimate =
      analysis::EstimateNonparametric(sample, confidence);
  if (!estimate) {
    err << info.name << ": " << estimate.reason() << '\n';
    return 3;
  }
  if (form == OutputForm::kJson) {
    WriteJson(*estimate, confidence, info, out);
  } else {
    WriteTable(*estimate, sample, confidence, info, out);
  }
  return 0;
}

}  // namespace fiab::companion
