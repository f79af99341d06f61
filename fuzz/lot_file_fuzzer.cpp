// Loads arbitrary bytes as a data file, lets the review and the computation
// run on whatever was loaded with an arbitrary answer typed at R, and checks
// that the quantile, the mean, the dispersion and the standard deviation on
// the screen are exactly the values computed from the lot and that R.
//
// Input: bytes 0..1207 are the data file (a shorter input is a short file).
// Byte 1208, when there, answers the review: odd for parametric. The rest is
// the line typed at the R prompt, any codes but Enter, Esc, Backspace and
// the extended prefix (those four become '-', '.', 'e' and blank).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/lot_record.h"
#include "data/test_lot.h"
#include "fuzz_run.h"
#include "nonparam/grouped_intervals.h"
#include "nonparam/lot_checks.h"
#include "nonparam/quantiles.h"
#include "nonparam/statistics.h"
#include "text/number_format.h"
#include "text/number_parse.h"
#include "platform/text_console.h"
#include "weibull/goodness_of_fit.h"
#include "weibull/weibull_checks.h"
#include "weibull/weibull_fitting.h"
#include "weibull/weibull_moments.h"

namespace {

using fiab::TestLot;

// More than the pauses of any review and report together: every one takes a
// key, and at the p/n question or at the start of the R line a Backspace
// does nothing.
constexpr int kPauseKeys = 20;
// Typed when the first answer is refused; every report takes it.
constexpr std::string_view kFallbackR = "0.5";

std::uint8_t TypedCode(std::uint8_t code) {
  switch (code) {
    case 0:
      return '-';
    case 8:
      return '.';
    case 13:
      return ' ';
    case 27:
      return 'e';
    default:
      return code;
  }
}

// The line the console takes from these codes: the characters it echoes,
// at most 255 of them.
std::string TypedLine(const std::vector<std::uint8_t>& codes) {
  std::string line;
  for (const std::uint8_t code : codes) {
    const bool typed = (code >= 32 && code <= 126) || code >= 128;
    if (typed && line.size() < fiab::TextConsole::kMaxLineLength) line += static_cast<char>(code);
  }
  return line;
}

// The first blank-free run of the line, as the number read takes it.
std::optional<std::string> FirstToken(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  return line.substr(start, line.find(' ', start) - start);
}

// R as the report takes it: the first token typed when `usable`, else the
// fallback line.
fiab::RealInput AcceptedR(const std::string& typed_line,
                          bool (*usable)(const fiab::RealInput&, const void*),
                          const void* context) {
  if (const std::optional<std::string> token = FirstToken(typed_line)) {
    const fiab::RealInput input = fiab::ParseReal(*token);
    if (usable(input, context)) return input;
  }
  return fiab::ParseReal(kFallbackR);
}

bool IsNumber(const fiab::RealInput& input, const void*) {
  return input.status == fiab::ReadStatus::kOk;
}

// What the report should show: the quantile answer from column 60, and the
// three summary rows whole.
struct ExpectedReport {
  std::string answer;
  std::string mean, dispersion, deviation;
};

std::string SummaryRow(const std::string& label, const std::optional<double>& value) {
  return label + (value ? fiab::FormatScientific(*value, 17) : " nu se poate calcula");
}

std::string QuantileText(const fiab::QuantileAnswer& answer, int width) {
  switch (answer.kind) {
    case fiab::QuantileKind::kTime:
      return " este:" + fiab::FormatInteger(answer.time, width);
    case fiab::QuantileKind::kAfterTestEnd:
      return " este: peste " + fiab::FormatInteger(answer.time, 0);
    case fiab::QuantileKind::kUndefined:
      break;
  }
  return " este: nedefinita";
}

ExpectedReport FailureTimeExpectation(const TestLot& lot, const std::string& typed_line) {
  const double r = AcceptedR(typed_line, IsNumber, nullptr).value;
  const int used = std::min(fiab::EntriesOf(lot.FailureCount), fiab::EntriesOf(lot.ComponentCount));
  const std::optional<double> mean = fiab::MeanTime(used, lot.FailureTimes);
  return {QuantileText(fiab::FailureTimeQuantile(r, lot), 5),
          SummaryRow(" Media timpului de functionare este : ", mean),
          SummaryRow(" Dispersia timpului de functionare este : ",
                     mean ? fiab::TimeDispersion(used, lot.FailureTimes, *mean) : std::nullopt),
          SummaryRow(" Abaterea medie patratica a timpului de functionare este : ",
                     mean ? fiab::TimeStdDeviation(used, lot.FailureTimes, *mean) : std::nullopt)};
}

std::optional<ExpectedReport> GroupedExpectation(const TestLot& lot,
                                                 const std::string& typed_line) {
  const fiab::IntervalLayout layout = fiab::LayOutIntervals(lot);
  if (!fiab::CheckGroupedLot(lot, layout)) return std::nullopt;
  const double r = AcceptedR(typed_line, IsNumber, nullptr).value;
  const std::optional<double> mean = fiab::GroupedMeanTime(lot, layout);
  return ExpectedReport{
      QuantileText(fiab::GroupedTimeQuantile(r, lot, layout), 0),
      SummaryRow(" Media timpului de functionare este :", mean),
      SummaryRow(" Dispersia timpului de functionare este : ",
                 mean ? fiab::GroupedTimeDispersion(lot, layout, *mean) : std::nullopt),
      SummaryRow(" Abaterea medie patratica a timpului de functionare este : ",
                 mean ? fiab::GroupedTimeStdDeviation(lot, layout, *mean) : std::nullopt)};
}

bool IsUsableWeibullR(const fiab::RealInput& input, const void* fit) {
  return fiab::CheckRequestedR(input, *static_cast<const fiab::WeibullFit*>(fit)) ==
         fiab::CheckVerdict::kAccepted;
}

std::optional<ExpectedReport> WeibullExpectation(const TestLot& lot,
                                                 const std::string& typed_line) {
  if (!fiab::CheckWeibullLot(lot)) return std::nullopt;
  fiab::WeibullFit fit;
  fiab::FitWeibull(lot, fit);
  const fiab::FitTestResult test = fiab::TestWeibullFit(fit, lot.FailureCount);
  if (test.verdict == fiab::CheckVerdict::kRefused) return std::nullopt;
  fit.FitRisk = test.risk;
  if (!fiab::CheckWeibullParameters(fit)) return std::nullopt;
  fiab::DeriveWeibullParameters(lot, fit);
  const fiab::RealInput r = AcceptedR(typed_line, IsUsableWeibullR, &fit);
  // Were the fallback refused too, the prompt would wait for more keys.
  if (!IsUsableWeibullR(r, &fit)) return std::nullopt;
  const std::string answer = " este " + fiab::FormatFixed(fiab::QuantileTime(fit, r.value), 6, 0);
  fiab::ComputeMomentFactors(fit);
  return ExpectedReport{answer,
                        " Media timpului de functionare este :" +
                            fiab::FormatScientific(fiab::WeibullMeanTime(fit), 17),
                        " Dispersia timpului de functionare este :" +
                            fiab::FormatScientific(fiab::WeibullDispersion(fit), 17),
                        " Abaterea medie patratica a timpului de functionare este:" +
                            fiab::FormatScientific(fiab::WeibullStdDeviation(fit), 17)};
}

// The console text from row `index` on, with rows joined where a text
// longer than 80 columns ran on.
std::string TextFrom(const std::vector<std::string>& console, std::size_t index,
                     std::size_t length) {
  std::string text = console[index];
  for (std::size_t next = index + 1;
       text.size() < length && text.size() % 80 == 0 && next < console.size(); ++next) {
    text += console[next];
  }
  return text;
}

constexpr std::string_view kPrompt = " Cuantila timpului de functionare cu probabilitatea R=";

void CheckReport(const std::vector<std::string>& console, const ExpectedReport& expected) {
  const auto prompt = std::find_if(console.begin(), console.end(),
                                   [](const std::string& row) { return row.starts_with(kPrompt); });
  const auto answer_row = std::find_if(prompt, console.end(), fiab::fuzz::IsQuantileAnswerRow);
  if (answer_row == console.end()) fiab::fuzz::Fail("no quantile answer", console);
  auto at = static_cast<std::size_t>(answer_row - console.begin());
  const std::string answer = TextFrom(console, at, 59 + expected.answer.size()).substr(59);
  if (answer != expected.answer) {
    fiab::fuzz::Fail("quantile shown as '" + answer + "', computed '" + expected.answer + "'",
                     console);
  }
  for (const std::string* row : {&expected.mean, &expected.dispersion, &expected.deviation}) {
    const std::string label = row->substr(0, 12);
    while (at < console.size() && !console[at].starts_with(label)) ++at;
    if (at == console.size() || TextFrom(console, at, row->size()) != *row) {
      fiab::fuzz::Fail("missing or wrong row: '" + *row + "'", console);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t file_size = std::min(size, fiab::kLotRecordSize);
  const std::string file(reinterpret_cast<const char*>(data), file_size);
  const bool parametric = size > fiab::kLotRecordSize && (data[fiab::kLotRecordSize] & 1) != 0;
  std::vector<std::uint8_t> typed;
  for (std::size_t i = fiab::kLotRecordSize + 1; i < size; ++i) typed.push_back(TypedCode(data[i]));

  std::optional<TestLot> lot;
  if (file_size == fiab::kLotRecordSize) {
    fiab::LotRecord record;
    std::copy(data, data + file_size, record.begin());
    lot = fiab::DecodeLotRecord(record);
  }

  std::vector<std::uint8_t> keys = fiab::fuzz::ScriptCodes(" <down><enter><enter>FUZZLOT<enter>");
  if (lot && fiab::HoldsFailureTimes(*lot)) {
    keys.push_back(parametric ? 'p' : 'n');
    // The review's answer, as the lot is computed after it.
    lot->IsPointwise = true;
    lot->IsParametric = parametric;
  }
  keys.insert(keys.end(), kPauseKeys, 8);
  keys.insert(keys.end(), typed.begin(), typed.end());
  const std::vector<std::uint8_t> rest =
      fiab::fuzz::ScriptCodes("<enter>" + std::string(kFallbackR) + "<enter><enter>      ");
  keys.insert(keys.end(), rest.begin(), rest.end());

  fiab::fuzz::FolderSetup setup;
  setup.extra_files.emplace_back("FUZZLOT", file);
  const std::vector<std::string> console = fiab::fuzz::RunProgramOnKeys(keys, setup);
  if (!lot) return 0;

  const std::string typed_line = TypedLine(typed);
  std::optional<ExpectedReport> expected;
  if (lot->IsParametric) {
    expected = WeibullExpectation(*lot, typed_line);
  } else if (lot->IsPointwise) {
    expected = FailureTimeExpectation(*lot, typed_line);
  } else {
    expected = GroupedExpectation(*lot, typed_line);
  }
  if (expected) CheckReport(console, *expected);
  return 0;
}
