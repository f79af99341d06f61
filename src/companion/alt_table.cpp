/*
 * Prints a fit as a text table for a person. Labelled rows for the whole model come first, then
 * one line for each tested stress, the test of the common shape, and a block for each use stress.
 * Rows share one padding helper so that their values line up, while the lines by stress have their
 * own fixed columns. Estimates are shown in the life law's usual parameters, converted from the
 * fit's mu and sigma.
 */
#include <cmath>
#include <ostream>
#include <string>

#include "companion/alt_command.h"
#include "companion/table_rows.h"

namespace fiab::companion {
namespace {

using analysis::AltFit;
using analysis::AltLife;

// The accelerated test's table is narrower than the analyze one: its
// values start at column 46, one blank after a longer label.
constexpr std::size_t kAltLabelWidth = 44;

std::string Valued(const analysis::BoundedValue& value) {
  return Join(Figure(value.value), "  ", Range(value.bounds));
}

// Pads with blanks up to column 44 and adds one more, so the label "a", which ends at column 3,
// gets 41 blanks and then the separator. A label reaching column 44 or beyond gets the separator
// alone. Length is counted in bytes, which fits the plain ASCII labels used here.
void AltRow(std::ostream& out, const std::string& label, const std::string& value) {
  out << "  " << label;
  for (std::size_t column = 2 + label.size(); column < kAltLabelWidth; ++column) out << ' ';
  out << ' ' << value << '\n';
}

// In the order the enums declare their values.
const char* ModelText(analysis::StressModel model) {
  static constexpr const char* kTexts[] = {
      "Arrhenius: L(S) = exp(a + b/S), S in kelvin",
      "Eyring: L(S) = exp(a + b/S) / S",
      "putere inversa: L(S) = exp(a + b ln S)",
      "exponential: L(S) = exp(a + b S)",
  };
  return kTexts[static_cast<int>(model)];
}
const char* LifeText(AltLife life) {
  static constexpr const char* kTexts[] = {
      "Weibull, beta comun; L = eta",
      "lognormala, sigma comun; L = exp(mu)",
      "exponentiala; L = theta",
  };
  return kTexts[static_cast<int>(life)];
}

std::string OwnFitText(const analysis::StressSummary& stress, AltLife life) {
  // A dash keeps the column filled, so the model's L(S) stays in its place.
  if (!stress.own) return "-";
  const analysis::OwnStressFit& own = *stress.own;
  switch (life) {
    case AltLife::kWeibull:
      // Same conversion as in the JSON: sigma = 0.5 is shown as beta 2, and mu as eta = e^mu.
      return Join("beta ", Figure(1 / own.sigma), ", eta ", Figure(std::exp(own.mu)));
    case AltLife::kLognormal:
      return Join("mu ", Figure(own.mu), ", sigma ", Figure(own.sigma));
    case AltLife::kExponential:
      return Join("theta ", Figure(std::exp(own.mu)));
  }
  // Reached just for a value outside the enum, since each case above returns.
  return "-";
}

}  // namespace

void WriteAltTable(const AltFit& fit, const AltOptions& options, std::ostream& out) {
  const double c = options.confidence;
  out << "Test accelerat: " << options.input << "\n";
  AltRow(out, "model", ModelText(fit.model));
  AltRow(out, "legea duratei de viata", LifeText(fit.life));
  AltRow(out, "estimare", "verosimilitate maxima, limite Fisher");
  AltRow(out, "nivel de incredere (bilateral)", Figure(c));
  AltRow(out, "a", Valued(analysis::AltA(fit, c)));
  AltRow(out, "b", Valued(analysis::AltB(fit, c)));
  // The exponential life has no shape to estimate, so it gets no row here.
  if (analysis::HasShape(fit.life)) {
    AltRow(out, fit.life == AltLife::kWeibull ? "beta (comun)" : "sigma (comun)",
        Valued(analysis::AltShape(fit, c)));
  }
  if (fit.model == analysis::StressModel::kArrhenius) {
    AltRow(out, "energia de activare (eV)", Valued(analysis::ActivationEnergy(fit, c)));
  }
  AltRow(out, "ln L", Figure(fit.loglik));
  out << "\n  Pe trepte de stres (fiecare cu estimarea ei, de la doua defectari):\n";
  // The headings are spaced by hand to match the widths in the format below: 2 blanks, 13 and a
  // blank put "unitati" at column 17. A change to one needs the same change to the other.
  out << "  stres         unitati   defectari  estimarea proprie               L(S) din model\n";
  for (const analysis::StressSummary& stress : fit.stresses) {
    char line[200];
    // The widths are minimums, so a longer text pushes the rest of its line to the right. The
    // strings behind c_str() are temporaries that live until the end of this statement, long
    // enough for the call.
    std::snprintf(line, sizeof line, "  %-13s %-9s %-10s %-31s %s\n", Figure(stress.stress).c_str(),
                  Figure(stress.units).c_str(), Figure(stress.failures).c_str(),
                  OwnFitText(stress, fit.life).c_str(),
                  Figure(analysis::LifeAtStress(fit, stress.stress, c).value).c_str());
    out << line;
  }
  // Without a test result the row is still printed, with the reason in place of the figures.
  if (fit.common_shape) {
    AltRow(out, "forma comuna: statistica RV, grade, p",
        Join(Figure(fit.common_shape->statistic), ", ", std::to_string(fit.common_shape->degrees),
             ", ", Figure(fit.common_shape->p)));
  } else {
    AltRow(out, "test al formei comune", "- (mai putin de doua estimari proprii)");
  }
  // With no use stress asked for the list is empty and the table ends above.
  for (const AltUseResult& result : AltUseResults(fit, options)) {
    out << "\n  La stresul de utilizare " << Figure(result.stress) << ":\n";
    AltRow(out, "L", Valued(result.life));
    // The percent forms the label, so 10 gives "B10"; times likewise give "R(t)" with the figure
    // inside.
    for (const auto& [p, value] : result.b_lives) AltRow(out, Join("B", Figure(p)), Valued(value));
    for (const auto& [t, value] : result.reliability) {
      AltRow(out, Join("R(", Figure(t), ")"), Valued(value));
    }
  }
}

}  // namespace fiab::companion
