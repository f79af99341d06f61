/*
 * Writes an analysis report as a table for a person to read, in Romanian. The input, its counts
 * and the conventions come first, then a block per fit in the report's order, the families that
 * could not be fitted, and last the historic estimate. Inside a block the parameters, the lives
 * and reliabilities, and the measures of fit follow one another. The label functions turn enum
 * values into the wording of the rows; a value that is missing gets a dash and its reason, so that
 * the reader sees why.
 */
#include "companion/analyze_table.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <variant>

#include "companion/analyze_names.h"
#include "companion/table_rows.h"
#include "text/number_format.h"

namespace fiab::companion {
namespace {

// Bounds, how they were found, and for an end without a value why it has none.
std::string RangeAndMethod(const analysis::Bounds& bounds, const char* method,
                           const std::string& missing = {}) {
  // A given reason takes precedence over the check of the two ends. Without one, an infinite or
  // NaN end adds the general note, so bounds from 2.1 to infinity are printed with it and bounds
  // from 2.1 to 3.4 are not.
  std::string text = Join(Range(bounds), "  ", method);
  if (!missing.empty()) return Join(text, " (- : ", missing, ")");
  if (!std::isfinite(bounds.lower) || !std::isfinite(bounds.upper)) {
    text += " (- : limita nu se poate reprezenta ca numar real)";
  }
  return text;
}

// A family's probability paper: its name, and for rank regression the
// paper's axes (the Weibull's are in the conventions above) and how the
// parameters come from the line.
struct PaperText {
  analysis::Distribution distribution;
  // Also printed inside the rho row's label, so it has to read well after the word "hartia".
  const char* name;
  // Regression of y on x. On the Weibull paper y = beta * x - beta * ln(eta): a slope of 2 and an
  // intercept of -10 give beta = 2 and eta = exp(10 / 2), about 148.4.
  const char* rry;
  // Regression of x on y, where the line is x = y / beta + ln(eta). The same Weibull now has slope
  // 0.5 and intercept 5, so beta is 1 / 0.5 = 2 and eta is exp(5). Both texts of a family must
  // state the formulas for their own direction.
  const char* rrx;
};

// The paper of a family, or nothing for one without a paper of its own.
const PaperText* PaperOf(analysis::Distribution distribution) {
  using analysis::Distribution;
  // Static, because callers keep a pointer to an entry. The table is searched by family, so its
  // order is free. Gamma, the mixture, the competing modes and the defective subpopulation have no
  // entry and give null.
  static constexpr PaperText kTexts[] = {
      {Distribution::kWeibull, "Weibull",
       "regresie pe ranguri y pe x (rry): beta = panta, eta = exp(-intercept/beta)",
       "regresie pe ranguri x pe y (rrx): beta = 1/panta, eta = exp(intercept)"},
      {Distribution::kWeibull3, "Weibull a lui t - gamma",
       "regresie pe ranguri y pe x (rry), x = ln(t - gamma), y = ln(-ln(1 - F)), gamma cu cel "
       "mai mare rho: beta = panta, eta = exp(-intercept/beta)",
       "regresie pe ranguri x pe y (rrx), x = ln(t - gamma), y = ln(-ln(1 - F)), gamma cu cel "
       "mai mare rho: beta = 1/panta, eta = exp(intercept)"},
      {Distribution::kExponential, "exponentiala",
       "regresie pe ranguri y pe x (rry), x = t, y = -ln(1 - F), dreapta prin origine: "
       "theta = 1/panta",
       "regresie pe ranguri x pe y (rrx), x = t, y = -ln(1 - F), dreapta prin origine: "
       "theta = panta"},
      {Distribution::kLognormal, "lognormala",
       "regresie pe ranguri y pe x (rry), x = ln t, y = Phi^-1(F): sigma = 1/panta, "
       "mu = -intercept/panta",
       "regresie pe ranguri x pe y (rrx), x = ln t, y = Phi^-1(F): sigma = panta, mu = intercept"},
      {Distribution::kNormal, "normala",
       "regresie pe ranguri y pe x (rry), x = t, y = Phi^-1(F): sigma = 1/panta, "
       "mu = -intercept/panta",
       "regresie pe ranguri x pe y (rrx), x = t, y = Phi^-1(F): sigma = panta, mu = intercept"},
      {Distribution::kLoglogistic, "log-logistica",
       "regresie pe ranguri y pe x (rry), x = ln t, y = ln(F/(1 - F)): beta = panta, "
       "alpha = exp(-intercept/beta)",
       "regresie pe ranguri x pe y (rrx), x = ln t, y = ln(F/(1 - F)): beta = 1/panta, "
       "alpha = exp(intercept)"},
      {Distribution::kGumbel, "Gumbel",
       "regresie pe ranguri y pe x (rry), x = t, y = ln(-ln(1 - F)): sigma = 1/panta, "
       "mu = -intercept/panta",
       "regresie pe ranguri x pe y (rrx), x = t, y = ln(-ln(1 - F)): sigma = panta, "
       "mu = intercept"},
  };
  for (const PaperText& text : kTexts) {
    if (text.distribution == distribution) return &text;
  }
  return nullptr;
}

// A fit's method; for rank regression, the line on the family's paper.
const char* MethodText(analysis::Distribution distribution, analysis::FitMethod method) {
  // Maximum likelihood needs no paper, so it is settled before the lookup. A rank regression for a
  // family without a paper falls back to the short machine name, such as "rry".
  if (method == analysis::FitMethod::kMle) return "verosimilitate maxima (mle)";
  const PaperText* paper = PaperOf(distribution);
  if (!paper) return MethodName(method);
  return method == analysis::FitMethod::kRry ? paper->rry : paper->rrx;
}

// Indexed by the enum's number, so the texts must follow RankMethod's order. For the first of 10
// failures the mean rank is 1/11 = 0.091 and the Benard rank is 0.7/10.4 = 0.067.
const char* RanksText(analysis::RankMethod ranks) {
  static constexpr const char* kTexts[] = {
      "ranguri medii j/(n+1) (mean)", "ranguri Benard (j-0.3)/(n+0.4) (benard)",
      "ranguri mediane: cuantila 0.5 a Beta(j, n-j+1) (median)",
      "Kaplan-Meier, un punct la fiecare moment distinct de defectare (km)",
      "Nelson-Aalen, F = 1 - exp(-H), un punct la fiecare moment distinct de defectare (na)",
      "Turnbull, F la sfarsitul fiecarui interval cel mai interior (turnbull)"};
  return TableEntry(kTexts, ranks);
}

// Same order as the table in BoundsMethodName; a new bounds method needs an entry at the same
// place in both.
const char* BoundsText(BoundsMethod method) {
  static constexpr const char* kTexts[] = {"Fisher (informatia observata)",
                                           "raportul verosimilitatilor (profil, chi-patrat(1))",
                                           "chi-patrat pe timpul total de test"};
  return TableEntry(kTexts, method);
}

// A parameter as a person reads it; mu and sigma say what they are of (the
// lognormal's sigma divides by n when it is the likelihood's).
const char* ParameterLabel(const FitReport& fit, Parameter parameter) {
  const analysis::Distribution distribution = fit.distribution;
  const bool of_log_time = distribution == analysis::Distribution::kLognormal;
  // Mu and sigma are answered here, ahead of the table, because their meaning depends on the
  // family.
  if (parameter == Parameter::kMu) return of_log_time ? "mu (media lui ln t)" : "mu (locatia)";
  if (parameter == Parameter::kSigma) {
    if (!of_log_time) return "sigma (scara)";
    return fit.method == analysis::FitMethod::kMle ? "sigma (abaterea lui ln t, /n)"
                                                   : "sigma (abaterea lui ln t)";
  }
  // Runs in Parameter's order. The two empty texts hold the places of mu and sigma, which have
  // already returned; without them each later label would shift by two.
  static constexpr const char* kTexts[] = {
      "beta (forma)", "eta (scara)", "theta (durata medie)", "", "", "k (forma)",
      "alpha (mediana)", "gamma (locatia)", "p (fractiunea)", "beta1 (forma partii 1)",
      "eta1 (scara partii 1)", "beta2 (forma partii 2)", "eta2 (scara partii 2)"};
  // The table's text for p is general. In the mixture p is the share of part 1, while in the
  // defective subpopulation model it is the share of units that can fail at all.
  if (distribution == analysis::Distribution::kWeibullMixture && parameter == Parameter::kP) {
    return "p (fractiunea partii 1)";
  }
  if (distribution == analysis::Distribution::kWeibullDs && parameter == Parameter::kP) {
    return "p (fractiunea care se defecteaza)";
  }
  // For the exponential theta is the mean life, as the table says, but for the gamma it is only
  // the scale: with k = 2 and theta = 50 the mean is 100.
  if (distribution == analysis::Distribution::kGamma && parameter == Parameter::kTheta) {
    return "theta (scara)";
  }
  return TableEntry(kTexts, parameter);
}

const char* TestEndText(TestEndSource source) {
  static constexpr const char* kTexts[] = {"", "la ultima defectare (implicit)", "la --test-end",
                                           "la capatul ultimului interval"};
  return TableEntry(kTexts, source);
}

// The conventions only some data call on, named when the data have them.
void WriteDataConventions(const analysis::UnitCounts& counts, std::ostream& out) {
  // The two forms differ only when F(0) is above zero. A normal with mu = 100 and sigma = 50 has
  // F(0) = Phi(-2) = 0.023, while a family on positive times has F(0) = 0.
  if (counts.left_censored > 0) {
    out << "  Cenzurare la stanga: start gol = defectat la sau inainte de end, F(end);\n"
           "  start 0 = intervalul (0, end], F(end) - F(0) (diferite doar pe toata axa:\n"
           "  normala, Gumbel).\n";
  }
  // The printed Johnson step shows the effect of late entry. With n = 10 and j = 0, all 10 at risk
  // give a step of 11/11 = 1, but only 4 at risk give 11/5 = 2.2.
  if (counts.delayed > 0) {
    out << "  Intrare intarziata: verosimilitatea unei unitati intrate la e este conditionata\n"
           "  de supravietuirea pana la e; in punctele graficului o unitate este la risc numai\n"
           "  dupa intrarea ei (Kaplan-Meier, Nelson-Aalen; Johnson: j creste cu\n"
           "  (n + 1 - j) / (1 + unitatile la risc)).\n";
    // When no unit was watched from time zero, the data say nothing about failures before the
    // first entry, hence the extra warning.
    if (counts.delayed == counts.units) {
      out << "  Toate unitatile au intrat tarziu: punctele sunt conditionate de supravietuirea\n"
             "  pana la prima intrare.\n";
    }
  }
}

void WriteInput(const AnalysisReport& report, const analysis::AnalysisRequest& request,
                const AnalyzeInputInfo& info, std::ostream& out) {
  const std::string form = info.format == InputFormat::kLot ? "fisier lot" : "CSV";
  out << "Analiza datelor din " << info.name << " (" << form << ")\n";
  Row(out, "unitati (n)", std::to_string(report.counts.units));
  Row(out, "defectari", std::to_string(report.counts.failures()));
  Row(out, "din care cenzurate pe interval", std::to_string(report.counts.interval_failures));
  std::string suspended = std::to_string(report.counts.suspensions);
  // The end of the test is named only when it applies and some units were suspended; otherwise the
  // row holds the bare count.
  if (info.test_end_source != TestEndSource::kNotApplicable && report.counts.suspensions > 0) {
    suspended += Join(", cele ramase la sfarsitul testului: t = ", Figure(info.test_end), " ",
                      TestEndText(info.test_end_source));
  }
  Row(out, "suspendari", suspended);
  // A point with F = 1 has no place on the paper, since ln(-ln(0)) is infinite. Kaplan-Meier
  // reaches it when the last unit fails; the mean rank j/(n+1) stays below 1.
  out << "Conventii: unitatile in ordinea timpului, la timpi egali defectarile inaintea\n"
         "  suspendarilor; numere de ordine ajustate Johnson j cu suspendari; n = toate\n"
         "  unitatile; un punct cu F = 1 este lasat deoparte; x = ln t, y = ln(-ln(1 - F)).\n"
         "  Verosimilitatea: densitatea pentru defectari, supravietuirea pentru suspendari,\n"
         "  F(b) - F(a) pentru intervale; ln L cu densitati in unitatea de timp a datelor.\n";
  WriteDataConventions(report.counts, out);
  Row(out, "punctele graficului", RanksText(request.ranks));
  if (report.counts.interval_failures > 0) {
    Row(out, "defectarile pe interval", "in grafic la capatul intervalului (a, b]: la b");
  }
  Row(out, "incredere", Join("bilaterala, C = ", Figure(request.confidence)));
}

void WriteParameters(const FitReport& fit, std::ostream& out) {
  for (std::size_t i = 0; i < fit.parameters.size(); ++i) {
    Row(out, ParameterLabel(fit, fit.parameter_names[i]), Figure(fit.parameters[i]));
  }
  // The loop below has nothing to write in this case, so this row alone explains the absence.
  // Otherwise a parameter gets one row for each method that bounds it.
  if (fit.bounds.empty()) {
    Row(out, "limite de incredere", "- (regresia pe ranguri nu da limite)");
  }
  for (const BoundsSet& set : fit.bounds) {
    for (const ParameterBounds& entry : set.parameters) {
      Row(out, Join("limite ", ParameterLabel(fit, entry.parameter)),
          RangeAndMethod(entry.bounds, BoundsText(set.method), set.missing));
    }
  }
}

void WriteLives(const FitReport& fit, std::ostream& out) {
  // One method serves all the lives and reliabilities of a fit, whichever sets the parameters
  // have. No reason is passed for a missing end, so an infinite one gets the general note.
  const std::string method = BoundsText(fit.life_bounds_method);
  for (const BLife& life : fit.b_lives) {
    std::string value = Figure(life.t);
    if (life.bounds) value += Join("  ", RangeAndMethod(*life.bounds, method.c_str()));
    // The percent is on the scale of 0 to 100. For a Weibull with beta = 2 and eta = 100, B10 is
    // 100 * sqrt(-ln 0.9), about 32.5.
    Row(out,
        Join("B", Figure(life.percent), " (timpul pana la ", Figure(life.percent), " % defectari)"),
        value);
  }
  for (const ReliabilityAt& at : fit.reliability) {
    std::string value = Figure(at.R);
    if (at.bounds) value += Join("  ", RangeAndMethod(*at.bounds, method.c_str()));
    Row(out, Join("R(", Figure(at.t), ")"), value);
  }
}

void WriteMeasures(const FitReport& fit, const AnalysisReport& report, std::ostream& out) {
  // Depends on the family alone: a maximum likelihood fit also shows rho when its family has a
  // paper.
  if (const PaperText* paper = PaperOf(fit.distribution)) {
    Row(out, Join("rho (punctele pe hartia ", paper->name, ")"), Figure(fit.rho));
  } else {
    Row(out, "rho", "- (distributia nu are o hartie de probabilitate)");
  }
  // Densities carry the unit of time, so ln L changes with it: for 5 exact failures, going from
  // hours to days adds 5 * ln 24, about 15.9. Compare values only between fits to data in the same
  // unit.
  Row(out,
      fit.method == analysis::FitMethod::kMle ? "ln L maxim (densitati in unitatea de timp)"
                                              : "ln L la estimari (densitati in unitatea de timp)",
      Figure(fit.loglik));
  Row(out,
      Join("AICc (k = ", std::to_string(analysis::ParameterCount(fit.fitted)),
           ", n = ", std::to_string(report.counts.units), ")"),
      Figure(fit.aicc));
  // With k = 2, n = 10 and ln L = -50 the formula in the label gives 2 * 2.303 + 100 = 104.6.
  Row(out, "BIC = k ln n - 2 ln L", Figure(fit.bic));
  if (fit.starts) {
    Row(out, "starturi la ln L maxim / incercate",
        Join(std::to_string(fit.starts->at_best), " / ", std::to_string(fit.starts->tried)));
  }
  // Returns early, so a row added after this point does not appear for data with suspensions or
  // intervals.
  if (!fit.goodness) {
    Row(out, "Kolmogorov-Smirnov, Anderson-Darling",
        "- (numai pentru date complete: doar defectari, fara suspendari sau intervale)");
    return;
  }
  const bool exact = fit.goodness->ks_p.method == analysis::KsPValueMethod::kExact;
  Row(out, "Kolmogorov-Smirnov D", Figure(fit.goodness->ks_distance));
  Row(out,
      exact ? "  p exact (Marsaglia-Tsang-Wang)"
            : "  p asimptotic (Kolmogorov, corectie 1/(6 sqrt n))",
      Figure(fit.goodness->ks_p.p));
  // Parameters fitted to the same data pull the curve towards the points, which makes D smaller
  // and p larger than for a distribution fixed beforehand.
  out << "    p este calculat ca pentru o distributie complet specificata: supraestimeaza\n"
         "    potrivirea cand parametrii sunt estimati din aceleasi date.\n";
  Row(out, "Anderson-Darling A2", Figure(fit.goodness->anderson_darling));
}

void WriteFit(const FitReport& fit, const AnalysisReport& report, std::ostream& out) {
  out << "\nDistributia " << DistributionText(fit.distribution) << "\n";
  Row(out, "metoda", MethodText(fit.distribution, fit.method));
  WriteParameters(fit, out);
  WriteLives(fit, out);
  WriteMeasures(fit, report, out);
}

void WriteHistoric(const AnalysisReport& report, std::ostream& out) {
  out << "\nProgramul (metoda istorica): dreapta celor mai mici patrate a lui y pe x,\n"
         "  ranguri medii i/(N+1), N = toate unitatile, tiparite ca in raportul programului\n";
  // A least squares line needs two different times; with a single one its slope is undefined.
  if (!report.historic) {
    Row(out, "beta, ita", "- (numai pentru timpi de defectare, cel putin doi distincti)");
    return;
  }
  // Uses the scientific format with 17 digits in place of Figure, to match the printing that the
  // heading announces.
  Row(out, "beta", FormatScientific(report.historic->beta, 17));
  Row(out, "ita", FormatScientific(report.historic->eta, 17));
}

}  // namespace

// One fit's block alone, without the input, the conventions or the historic estimate.
void WriteFitTable(const FitReport& fit, const AnalysisReport& report, std::ostream& out) {
  WriteFit(fit, report, out);
}

void WriteAnalyzeTable(const AnalysisReport& report, const analysis::AnalysisRequest& request,
                       const AnalyzeInputInfo& info, std::ostream& out) {
  WriteInput(report, request, info, out);
  // Nothing is sorted here: the sentence holds only if the report already lists its fits by rising
  // AICc.
  if (report.fits.size() > 1) out << "Distributiile in ordinea AICc, cea mai mica intai.\n";
  for (const FitReport& fit : report.fits) WriteFit(fit, report, out);
  for (const RefusedFit& refused : report.refused) {
    out << "\nDistributia " << DistributionText(refused.distribution)
        << " nu a putut fi estimata: " << refused.reason << "\n";
  }
  WriteHistoric(report, out);
}

}  // namespace fiab::companion
