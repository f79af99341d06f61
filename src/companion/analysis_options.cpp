#include "companion/analysis_options.h"

#include "companion/analyze_names.h"
#include "companion/option_values.h"

namespace fiab::companion {
namespace {

inline constexpr std::array<Choice<io::InputFormat>, 2> kInputFormats{{
    {"csv", io::InputFormat::kCsv},
    {"lot", io::InputFormat::kLot},
}};

// Sets `target` from the text of an option when it was given; false (with
// `error`) when the text is refused.
template <typename Value>
bool Take(const Result<Value>& parsed, Value& target, Status& error) {
  if (!parsed) {
    error = parsed.refusal();
    return false;
  }
  target = *parsed;
  return true;
}

}  // namespace

Result<AnalysisOptions> ReadAnalysisOptions(const AnalysisOptionTexts& texts) {
  AnalysisOptions options;
  options.input = texts.input;
  analysis::AnalysisRequest& request = options.request;
  Status error;
  const bool read =
      (!texts.distribution ||
       Take(ParseChoiceOption("--distribution", *texts.distribution, kDistributions),
            request.distribution, error)) &&
      (!texts.method ||
       Take(ParseChoiceOption("--method", *texts.method, kFitMethods), request.method, error)) &&
      (!texts.ranks ||
       Take(ParseChoiceOption("--ranks", *texts.ranks, kRankMethods), request.ranks, error)) &&
      (!texts.confidence || Take(ParseRealBetween("--confidence", *texts.confidence, 0, 1),
                                 request.confidence, error)) &&
      (!texts.format ||
       Take(ParseChoiceOption("--format", *texts.format, kInputFormats), options.format, error));
  if (!read) return error.refusal();
  if (texts.test_end) {
    double test_end = 0;
    if (!Take(ParseTimeOption("--test-end", *texts.test_end), test_end, error)) return error.refusal();
    options.test_end = test_end;
  }
  for (const std::string& text : texts.at) {
    double t = 0;
    if (!Take(ParseTimeOption("--at", text), t, error)) return error.refusal();
    request.reliability_times.push_back(t);
  }
  if (!texts.b.empty()) request.b_life_percents.clear();
  for (const std::string& text : texts.b) {
    double percent = 0;
    if (!Take(ParseRealBetween("--b", text, 0, 100), percent, error)) return error.refusal();
    request.b_life_percents.push_back(percent);
  }
  return options;
}

AnalyzeInputInfo InfoOfInput(const AnalysisOptions& options, const io::Input& input) {
  AnalyzeInputInfo info;
  info.name = options.input;
  if (!input.lot_sample) return info;
  info.format = InputFormat::kLot;
  info.test_end = input.lot_sample->test_end;
  switch (input.lot_sample->test_end_source) {
    case io::TestEndSource::kLastFailure:
      info.test_end_source = TestEndSource::kLastFailure;
      break;
    case io::TestEndSource::kLastInterval:
      info.test_end_source = TestEndSource::kLastIntervalEnd;
      break;
    case io::TestEndSource::kGiven:
      info.test_end_source = TestEndSource::kOption;
      break;
    case io::TestEndSource::kNone:
      info.test_end_source = TestEndSource::kNotApplicable;
      break;
  }
  return info;
}

}  // namespace fiab::companion
