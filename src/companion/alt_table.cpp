#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "companion/alt_command.h"

namespace fiab::companion {
namespace {

using analysis::AltFit;
using analysis::AltLife;

constexpr std::size_t kLabelWidth = 44;

// Seven significant digits; a value that does not exist is a dash.
std::string Figure(double value) {
  if (!std::isfinite(value)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

// Texts joined in order (one buffer: gcc 12 warns wrongly on chains of +).
template <typename... Parts>
std::string Join(const Parts&... parts) {
  std::string text;
  (text += ... += parts);
  return text;
}

std::string Valued(const analysis::BoundedValue& value) {
  return Join(Figure(value.value), "  [", Figure(value.bounds.lower), "; ",
              Figure(value.bounds.upper), "]");
}

void Row(std::ostream& out, const std::string& label, const std::string& value) {
  out << "  " << label;
  for (std::size_t column = 2 + label.size(); column < kLabelWidth; ++column) out << ' ';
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
  if (!stress.own) return "-";
  const analysis::OwnStressFit& own = *stress.own;
  switch (life) {
    case AltLife::kWeibull:
      return Join("beta ", Figure(1 / own.sigma), ", eta ", Figure(std::exp(own.mu)));
    case AltLife::kLognormal:
      return Join("mu ", Figure(own.mu), ", sigma ", Figure(own.sigma));
    case AltLife::kExponential:
      return Join("theta ", Figure(std::exp(own.mu)));
  }
  return "-";
}

}  // namespace

void WriteAltTable(const AltFit& fit, const AltOptions& options, std::ostream& out) {
  const double c = options.confidence;
  out << "Test accelerat: " << options.input << "\n";
  Row(out, "model", ModelText(fit.model));
  Row(out, "legea duratei de viata", LifeText(fit.life));
  Row(out, "estimare", "verosimilitate maxima, limite Fisher");
  Row(out, "nivel de incredere (bilateral)", Figure(c));
  Row(out, "a", Valued(analysis::AltA(fit, c)));
  Row(out, "b", Valued(analysis::AltB(fit, c)));
  if (analysis::HasShape(fit.life)) {
    Row(out, fit.life == AltLife::kWeibull ? "beta (comun)" : "sigma (comun)",
        Valued(analysis::AltShape(fit, c)));
  }
  if (fit.model == analysis::StressModel::kArrhenius) {
    Row(out, "energia de activare (eV)", Valued(analysis::ActivationEnergy(fit, c)));
  }
  Row(out, "ln L", Figure(fit.loglik));
  out << "\n  Pe trepte de stres (fiecare cu estimarea ei, de la doua defectari):\n";
  out << "  stres         unitati   defectari  estimarea proprie               L(S) din model\n";
  for (const analysis::StressSummary& stress : fit.stresses) {
    char line[200];
    std::snprintf(line, sizeof line, "  %-13s %-9s %-10s %-31s %s\n", Figure(stress.stress).c_str(),
                  Figure(stress.units).c_str(), Figure(stress.failures).c_str(),
                  OwnFitText(stress, fit.life).c_str(),
                  Figure(analysis::LifeAtStress(fit, stress.stress, c).value).c_str());
    out << line;
  }
  if (fit.common_shape) {
    Row(out, "forma comuna: statistica RV, grade, p",
        Join(Figure(fit.common_shape->statistic), ", ", std::to_string(fit.common_shape->degrees),
             ", ", Figure(fit.common_shape->p)));
  } else {
    Row(out, "test al formei comune", "- (mai putin de doua estimari proprii)");
  }
  for (const AltUseResult& result : AltUseResults(fit, options)) {
    out << "\n  La stresul de utilizare " << Figure(result.stress) << ":\n";
    Row(out, "L", Valued(result.life));
    for (const auto& [p, value] : result.b_lives) Row(out, Join("B", Figure(p)), Valued(value));
    for (const auto& [t, value] : result.reliability) {
      Row(out, Join("R(", Figure(t), ")"), Valued(value));
    }
  }
}

}  // namespace fiab::companion
