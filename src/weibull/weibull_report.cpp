/*
 * Takes a lot through the whole Weibull test and words the outcome. MakeWeibullReport does the
 * calculation and builds the lines without touching the console, leaving early when a check or the
 * test fails; WeibullReport adds the sounds, the display and the wait for a key. Both work on the
 * caller's fit, which is filled step by step, so the order of the steps matters.
 */
#include "weibull/weibull_report.h"

#include <string>
#include <string_view>

#include "dialogue/key_wait.h"
#include "text/number_format.h"
#include "text/number_parse.h"
#include "platform/text_console.h"
#include "weibull/goodness_of_fit.h"
#include "weibull/weibull_checks.h"
#include "weibull/weibull_fitting.h"
#include "weibull/weibull_moments.h"

namespace fiab {

namespace {

constexpr int kSciWidth = 17;

// The empty second part means that this report has no handler for a typed R.
Report RefusalReport(std::string_view reason) {
  return {{{""}, {" Nu se poate estima distributia Weibull:"}, {std::string(reason)}}, {}};
}

// Reads Ita and Beta, so DeriveWeibullParameters must have run. The formulas show gamma, but the
// fit has no shift and its value is printed as a fixed 0.
ReportLines ModelLines(const WeibullFit& fit) {
  return {
      {"F(t)=1-Exp[-((t-gamma)/ita)^beta]"},
      {"R(t)=1-F(t)"},
      {"f(t)=[beta*(t-gamma)^(beta-1)/(ita^beta)]*Exp[-((t-gamma)/ita)^beta]"},
      {"z(t)=beta*(t-gamma)^(beta-1)/ita^beta"},
      {""},
      {LineBuilder().Write(" unde  ita = ").WriteScientific(fit.Ita, kSciWidth).text()},
      {LineBuilder().Write("      beta = ").WriteScientific(fit.Beta, kSciWidth).text()},
      {LineBuilder().Write("     gamma =  ").WriteInteger(0).text()},
  };
}

// An R the quantile can be computed for gives the quantile and the moments.
QuantileReply ReplyTo(WeibullFit& fit, std::string_view typed_r) {
  const RealInput r = ParseReal(typed_r);
  // Returning here leaves the fit as it was, with any earlier RequestedR still in place.
  if (CheckRequestedR(r, fit) != CheckVerdict::kAccepted) return {};
  fit.RequestedR = r.value;
  QuantileReply reply{CheckVerdict::kAccepted,
                      " este " + FormatFixed(QuantileTime(fit, fit.RequestedR), 6, 0),
                      {{""}, {""}, {" Asteptati !   Calculez.", LineCue::kWaitNotice}}};
  // The three lines that follow read the moment factors, so these must be computed first. They
  // depend on beta alone and come out the same for every R.
  ComputeMomentFactors(fit);
  reply.lines.push_back(SummaryLine(" Media timpului de functionare este :", WeibullMeanTime(fit)));
  reply.lines.push_back(
      SummaryLine(" Dispersia timpului de functionare este :", WeibullDispersion(fit)));
  reply.lines.push_back(SummaryLine(" Abaterea medie patratica a timpului de functionare este:",
                                    WeibullStdDeviation(fit)));
  return reply;
}

Report AcceptedReport(const TestLot& lot, WeibullFit& fit) {
  Report report;
  report.lines = {
      {""},
      {LineBuilder()
           .Write(" Distributia este de tip Weibull cu riscul ")
           .WriteFixed(fit.FitRisk, 3, 2)
           .text()},
      {""},
  };
  // Must come before ModelLines, which would otherwise print an Ita and Beta not yet set for this
  // lot.
  DeriveWeibullParameters(lot, fit);
  const ReportLines model = ModelLines(fit);
  report.lines.insert(report.lines.end(), model.begin(), model.end());
  report.lines.push_back({""});
  report.lines.push_back({""});
  // The handler holds a reference to the caller's fit and writes RequestedR and the moment factors
  // into it, so the fit must outlive the report.
  report.reply_to_r = [&fit](std::string_view typed_r) { return ReplyTo(fit, typed_r); };
  return report;
}

// Two tones, the second lower and shorter; each lasts as long as the Wait after it.
void SoundRejection(TextConsole& console) {
  console.ToneOn(800);
  console.Wait(100);
  console.ToneOn(500);
  console.Wait(50);
  console.ToneOff();
}

}  // namespace

WeibullLines MakeWeibullReport(const TestLot& lot, WeibullFit& fit) {
  // Comes first because the fit takes logarithms of the times and uses the failure count as an
  // index limit.
  const Status lot_check = CheckWeibullLot(lot);
  if (!lot_check.has_value()) return {WeibullOutcome::kRefused, RefusalReport(lot_check.reason())};
  FitWeibull(lot, fit);
  // The line is tested before its parameters are checked, so a poor fit is reported as not Weibull
  // even if its parameters would also be out of range.
  const FitTestResult test = TestWeibullFit(fit, lot.FailureCount);
  if (test.verdict == CheckVerdict::kRefused) {
    return {WeibullOutcome::kRejected, {{{""}, {" Nu este distributie Weibull ! "}}, {}}};
  }
  // Stored before the parameter check, so the risk remains in the fit even when that check
  // refuses.
  fit.FitRisk = test.risk;
  const Status parameter_check = CheckWeibullParameters(fit);
  if (!parameter_check.has_value()) {
    return {WeibullOutcome::kRefused, RefusalReport(parameter_check.reason())};
  }
  return {WeibullOutcome::kAccepted, AcceptedReport(lot, fit)};
}

CheckVerdict WeibullReport(TextConsole& console, const TestLot& lot, WeibullFit& fit) {
  const WeibullLines made = MakeWeibullReport(lot, fit);
  // A rejection sounds before its text appears, an acceptance beeps after it, and a refusal makes
  // neither sound.
  if (made.outcome == WeibullOutcome::kRejected) SoundRejection(console);
  ShowReport(console, made.report);
  console.EndLine();
  if (made.outcome == WeibullOutcome::kAccepted) console.Beep(500, 50);
  WaitForKeyWithNotice(console);
  // The caller cannot tell a rejected distribution from a refused lot here; only the displayed
  // text differs.
  return VerdictOf(made.outcome == WeibullOutcome::kAccepted);
}

}  // namespace fiab
