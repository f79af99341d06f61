#include "weibull/weibull_report.h"

#include <string_view>

#include "charts/result_charts.h"
#include "data/rejected_value.h"
#include "weibull/goodness_of_fit.h"
#include "weibull/weibull_checks.h"
#include "weibull/weibull_fitting.h"
#include "weibull/weibull_moments.h"

namespace fiab {

namespace {

constexpr int kSciWidth = 17;
// " este " and the quantile start here on the prompt's row, whatever was typed.
constexpr int kQuantileColumn = 60;

void CloseWithKeyWait(TextConsole& console) {
  console.Write(" Apasati o tasta");
  console.EndLine();
  console.WaitForAnyKey();
}

void ShowRefusal(TextConsole& console, std::string_view reason) {
  console.EndLine();
  console.Write(" Nu se poate estima distributia Weibull:");
  console.EndLine();
  console.Write(reason);
  console.EndLine();
  console.EndLine();
  CloseWithKeyWait(console);
}

void ShowRejection(TextConsole& console) {
  console.ToneOn(800);
  console.Wait(100);
  console.ToneOn(500);
  console.Wait(50);
  console.ToneOff();
  console.EndLine();
  console.Write(" Nu este distributie Weibull ! ");
  console.EndLine();
  console.EndLine();
  CloseWithKeyWait(console);
}

void WriteModel(TextConsole& console, const WeibullFit& fit) {
  console.Write("F(t)=1-Exp[-((t-gamma)/ita)^beta]");
  console.EndLine();
  console.Write("R(t)=1-F(t)");
  console.EndLine();
  console.Write("f(t)=[beta*(t-gamma)^(beta-1)/(ita^beta)]*Exp[-((t-gamma)/ita)^beta]");
  console.EndLine();
  console.Write("z(t)=beta*(t-gamma)^(beta-1)/ita^beta");
  console.EndLine();
  console.EndLine();
  console.Write(" unde  ita = ");
  console.WriteScientific(fit.Ita, kSciWidth);
  console.EndLine();
  console.Write("      beta = ");
  console.WriteScientific(fit.Beta, kSciWidth);
  console.EndLine();
  console.Write("     gamma =  ");
  console.WriteInteger(0);
  console.EndLine();
}

// Asks for R until it is usable; a refused answer sounds the error tone, is
// erased and is typed again at the same place. Returns the row R was typed on.
int ReadRequestedR(TextConsole& console, WeibullFit& fit) {
  console.Write(" Cuantila timpului de functionare cu probabilitatea R=");
  const int input_column = console.CursorColumn();
  for (;;) {
    const ReadStart start = MarkReadStart(console);
    const RealInput input = console.ReadReal();
    const int typed_row = TypedRow(console, start);
    console.DiscardRestOfLine();
    if (CheckRequestedR(input, fit) == CheckStatus::kOk) {
      fit.RequestedR = input.value;
      return typed_row;
    }
    RejectTypedValue(console, input_column, typed_row);
  }
}

void WriteQuantile(TextConsole& console, WeibullFit& fit) {
  const int typed_row = ReadRequestedR(console, fit);
  // What was typed past column 59 goes, the rows a long answer ran on to too.
  WipeTypedText(console, kQuantileColumn, typed_row);
  console.Write(" este ");
  console.WriteFixed(QuantileTime(fit, fit.RequestedR), 6, 0);
  console.EndLine();
}

void WriteMoments(TextConsole& console, WeibullFit& fit) {
  console.Beep(800, 50);
  console.Write(" Asteptati !   Calculez.");
  console.EndLine();
  ComputeMomentFactors(fit);
  console.Write(" Media timpului de functionare este :");
  console.WriteScientific(WeibullMeanTime(fit), kSciWidth);
  console.EndLine();
  console.Write(" Dispersia timpului de functionare este :");
  console.WriteScientific(WeibullDispersion(fit), kSciWidth);
  console.EndLine();
  console.Write(" Abaterea medie patratica a timpului de functionare este:");
  console.WriteScientific(WeibullStdDeviation(fit), kSciWidth);
  console.EndLine();
}

void WriteAcceptedReport(TextConsole& console, const TestLot& lot, WeibullFit& fit) {
  console.EndLine();
  console.Write(" Distributia este de tip Weibull cu riscul ");
  console.WriteFixed(fit.FitRisk, 3, 2);
  console.EndLine();
  console.EndLine();
  DeriveWeibullParameters(lot, fit);
  WriteModel(console, fit);
  console.EndLines(2);
  WriteQuantile(console, fit);
  console.EndLines(2);
  WriteMoments(console, fit);
  console.EndLine();
  console.Beep(500, 50);
  CloseWithKeyWait(console);
}

}  // namespace

void RunWeibullEstimation(Machine& machine, const TestLot& lot, WeibullFit& fit) {
  TextConsole& console = machine.console;
  const CheckOutcome lot_check = CheckWeibullLot(lot);
  if (lot_check.status == CheckStatus::kRefused) {
    ShowRefusal(console, lot_check.reason);
    return;
  }
  FitWeibull(lot, fit);
  const FitTestResult test = TestWeibullFit(fit, lot.FailureCount);
  if (test.verdict == FitVerdict::kRejected) {
    ShowRejection(console);
    return;
  }
  fit.FitRisk = test.risk;
  const CheckOutcome parameter_check = CheckWeibullParameters(fit);
  if (parameter_check.status == CheckStatus::kRefused) {
    ShowRefusal(console, parameter_check.reason);
    return;
  }
  WriteAcceptedReport(console, lot, fit);
  ShowWeibullChart(machine, fit, lot);
}

}  // namespace fiab
