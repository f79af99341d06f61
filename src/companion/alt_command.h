#pragma once

#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "analysis/alt_bounds.h"
#include "companion/analyze_command.h"

namespace fiab::companion {

// What `alt` is asked for.
struct AltOptions {
  std::string input;
  analysis::StressModel model = analysis::StressModel::kArrhenius;
  analysis::AltLife life = analysis::AltLife::kWeibull;
  double confidence = 0.90;
  std::vector<double> use_stresses;
  std::vector<double> b_life_percents = {10};
  std::vector<double> reliability_times;
  OutputForm form = OutputForm::kTable;
};

// The model's answers at one --use stress.
struct AltUseResult {
  double stress;
  analysis::BoundedValue life;
  std::vector<std::pair<double, analysis::BoundedValue>> b_lives;      // by percent
  std::vector<std::pair<double, analysis::BoundedValue>> reliability;  // by time
};

std::vector<AltUseResult> AltUseResults(const analysis::AltFit& fit, const AltOptions& options);

// The names of the models and lives on the command line and in JSON.
const char* StressModelName(analysis::StressModel model);
const char* AltLifeName(analysis::AltLife life);

// Writes the fit as a table for a person, or as one JSON object.
void WriteAltTable(const analysis::AltFit& fit, const AltOptions& options, std::ostream& out);
void WriteAltJson(const analysis::AltFit& fit, const AltOptions& options, std::ostream& out);

// The data an `alt` input holds and the model's fit to them.
struct AltFitted {
  std::vector<analysis::StressGroup> groups;
  analysis::AltFit fit;
};

// Reads the CSV and fits; on a refusal writes its line on `err` and gives
// the exit code (2 for input that cannot be read, 3 for data without a fit).
std::variant<AltFitted, int> ReadAndFitAlt(const AltOptions& options, std::ostream& err);

// Reads the CSV, fits, writes; 0, 2 (unreadable input) or 3 (no fit), with
// one line on `err` and nothing on `out` for the last two.
int RunAltCommand(const AltOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fiab::companion
