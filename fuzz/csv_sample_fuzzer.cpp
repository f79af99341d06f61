// Reads arbitrary bytes as a CSV of a life test. Read in small pieces (as a
// large file is), the text must give the same units or the same error as
// read whole. A text that is read must give only units the analysis can
// take (finite times above 0, interval starts from 0, ends after starts,
// counts of at least 1), and written back as CSV it must read again as the
// same number of units; when it fits a lot record, the record must decode
// to the same lot. The companion's analysis of it, as `analyze` writes it
// (table and JSON), must hold no "nan" or "inf" and the JSON must parse.
// Converted to a lot file in a scratch folder, a text that is refused must
// leave no file behind, and every refusal is one line of printable text.
// Read keeping its mode or its stress column, a text gives the same units
// as read plainly, one tag beside each unit group, or a refusal of its own
// place; a text of several stresses is fitted by an accelerated life model
// and a text of modes mode by mode.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/alt_fit.h"
#include "analysis/analysis_request.h"
#include "companion/analyze_command.h"
#include "companion/by_mode_command.h"
#include "companion/convert_command.h"
#include "data/lot_record.h"
#include "io/csv_of_sample.h"
#include "io/csv_rows.h"
#include "io/csv_sample.h"
#include "io/lot_of_sample.h"
#include "io/mode_csv.h"
#include "io/stress_csv.h"
#include "platform/headless/scratch_folder.h"

namespace {

using fiab::analysis::Sample;

// Samples of more units than this are read, written back and converted but
// not analysed, so that every input takes milliseconds and the target runs
// many a second: a few rows with counts in the billions are a sample of
// billions of units.
constexpr std::uint64_t kMostUnitsAnalysed = std::uint64_t{1} << 16;

void Require(bool condition, std::string_view what, std::string_view text = {}) {
  if (condition) return;
  std::cerr << "csv_sample_fuzzer: " << what << "\n" << text << "\n";
  std::abort();
}

std::uint64_t UnitsOf(const Sample& sample) {
  std::uint64_t units = 0;
  for (const auto& row : sample.timed) units += row.count;
  for (const auto& row : sample.intervals) units += row.count;
  return units;
}

bool SameUnits(const Sample& a, const Sample& b) {
  const auto same_timed = [](const auto& x, const auto& y) {
    return x.time == y.time && x.observation == y.observation && x.count == y.count;
  };
  const auto same_interval = [](const auto& x, const auto& y) {
    return x.start == y.start && x.end == y.end && x.count == y.count;
  };
  return std::equal(a.timed.begin(), a.timed.end(), b.timed.begin(), b.timed.end(), same_timed) &&
         std::equal(a.intervals.begin(), a.intervals.end(), b.intervals.begin(), b.intervals.end(),
                    same_interval);
}

bool SameReading(const fiab::Result<Sample>& a, const fiab::Result<Sample>& b) {
  if (!a || !b) return !a && !b && a.reason() == b.reason();
  return SameUnits(*a, *b);
}

bool SameTags(const std::vector<fiab::io::RowTag>& a, const std::vector<fiab::io::RowTag>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.line == y.line && x.mode == y.mode && x.stress == y.stress;
  });
}

bool SameTaggedReading(const fiab::Result<fiab::io::TaggedSample>& a,
                       const fiab::Result<fiab::io::TaggedSample>& b) {
  if (!a || !b) return !a && !b && a.reason() == b.reason();
  return SameUnits(a->sample, b->sample) && SameTags(a->timed, b->timed) &&
         SameTags(a->intervals, b->intervals) && SameTags(a->entries, b->entries);
}

// Whether a word of the text (a run of letters) is "nan" or "inf" in any
// case, as printf writes a value that is not a number ("-nan", "inf",
// "infinity"); words that merely hold those letters are other words.
bool ShowsNonNumber(std::string_view text) {
  std::string word;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    const char c = at < text.size() ? text[at] : ' ';
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    if (word == "nan" || word == "inf" || word == "infinity") return true;
    word.clear();
  }
  return false;
}

bool IsOnePrintableLine(std::string_view text) {
  return !text.empty() && text.back() == '\n' &&
         std::all_of(text.begin(), text.end() - 1, [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Whether a refusal of the text names the line and column it points at,
// both within the text, in its words and its place; only a text with no
// units in it is refused as a whole.
bool NamesItsPlace(std::string_view text, const fiab::Refusal& refusal) {
  if (!refusal.place) {
    return refusal.reason == "fuzz.csv: fisierul este gol" ||
           refusal.reason == "fuzz.csv: fisierul nu contine nicio unitate";
  }
  const auto [line, column] = *refusal.place;
  const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
  // A column past the last a row may hold is the one a row of too many names.
  return line >= 1 && line <= lines && column >= 1 && column <= fiab::io::kMaxColumns + 1 &&
         refusal.reason.starts_with("fuzz.csv, linia " + std::to_string(line) + ", coloana " +
                                    std::to_string(column) + ": ");
}

// What the user asks of the analysis, chosen by the input's last bytes so
// that every method and every kind of ranks meets every kind of data.
fiab::analysis::AnalysisRequest RequestFor(std::string_view text, const Sample& sample) {
  using fiab::analysis::FitMethod;
  using fiab::analysis::RankMethod;
  const unsigned choice = text.empty() ? 0u : static_cast<unsigned char>(text.back());
  fiab::analysis::AnalysisRequest request;
  request.distribution = fiab::analysis::Distribution::kAll;
  if (sample.intervals.empty()) request.method = static_cast<FitMethod>(choice % 3);
  request.ranks = static_cast<RankMethod>(choice / 3 % 5);
  const double first = sample.timed.empty() ? sample.intervals[0].end : sample.timed[0].time;
  request.reliability_times = {first};
  request.b_life_percents = {10, 50};
  return request;
}

void CheckAnalysis(std::string_view text, const Sample& sample) {
  const fiab::analysis::AnalysisRequest request = RequestFor(text, sample);
  const fiab::companion::AnalyzeInputInfo info{"fuzz.csv"};
  for (const auto form :
       {fiab::companion::OutputForm::kTable, fiab::companion::OutputForm::kJson}) {
    std::ostringstream out;
    std::ostringstream err;
    const int exit_code = fiab::companion::RunAnalyzeCommand(sample, request, info, form, out, err);
    Require(exit_code == 0 || exit_code == 3, "an exit code of analyze that is neither 0 nor 3");
    Require(!ShowsNonNumber(out.str()) && !ShowsNonNumber(err.str()),
            "nan or inf in what analyze writes", out.str() + err.str());
    if (exit_code != 0) {
      Require(out.str().empty() && IsOnePrintableLine(err.str()),
              "a refused analysis that writes a result or not one line", out.str() + err.str());
    } else if (form == fiab::companion::OutputForm::kJson) {
      Require(nlohmann::json::accept(out.str()), "JSON that does not parse", out.str());
    }
  }
}

// Converts the text, as a file of a scratch folder, to a lot file beside it:
// written exactly when the text is read and the record holds it, and then
// the record of that lot; otherwise nothing but the input is left there.
void CheckConversion(std::string_view text, const fiab::Result<fiab::TestLot>& lot) {
  fiab::ScratchFolder scratch;
  const std::filesystem::path in = scratch.path() / "in.csv";
  const std::filesystem::path out = scratch.path() / "out.lot";
  std::ofstream(in, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  fiab::companion::ConvertOptions options;
  options.in = in.string();
  options.out = out.string();
  std::ostringstream said;
  std::ostringstream err;
  const int exit_code = fiab::companion::RunConvertCommand(scratch.folder(), options, said, err);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  if (!lot) {
    Require(exit_code == 2, "a text that no lot holds converted", text);
    Require(names == std::vector<std::string>{"in.csv"}, "a refused conversion that left a file");
    Require(said.str().empty() && IsOnePrintableLine(err.str()),
            "a refusal that is not one line of printable text", err.str());
    return;
  }
  Require(exit_code == 0, "a text that a lot holds not converted", err.str());
  Require(names == std::vector<std::string>{"in.csv", "out.lot"}, "a conversion beside its lot");
  fiab::LotRecord record{};
  std::ifstream(out, std::ios::binary)
      .read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
  Require(std::filesystem::file_size(out) == record.size() && fiab::DecodeLotRecord(record) == *lot,
          "a lot file that is not the record of the lot");
}

// The text read keeping `column`: in pieces as whole; the plain reading's
// units with a tag each, every stress finite and above 0, every failure's
// mode named; or a refusal of one line that names its place.
void CheckTaggedReading(std::string_view text, std::size_t piece_bytes,
                        const fiab::Result<Sample>& plain, fiab::io::TagColumn column) {
  using fiab::io::TagColumn;
  const auto read = fiab::io::ReadTaggedCsvSample(text, "fuzz.csv", column);
  Require(SameTaggedReading(
              read, fiab::io::ReadTaggedCsvSampleInPieces(text, "fuzz.csv", column, piece_bytes)),
          "a text read with its tags in pieces that reads otherwise whole");
  if (!read) {
    Require(IsOnePrintableLine(read.reason() + "\n") && NamesItsPlace(text, read.refusal()),
            "a refusal of a tagged reading that is not one line naming its place", read.reason());
    return;
  }
  Require(plain && SameUnits(read->sample, *plain), "tags kept, other units");
  Require(read->timed.size() == read->sample.timed.size() &&
              read->intervals.size() == read->sample.intervals.size() &&
              read->entries.size() == read->sample.entries.size(),
          "a unit group without its tag");
  for (const auto* tags : {&read->timed, &read->intervals, &read->entries}) {
    for (const fiab::io::RowTag& tag : *tags) {
      Require(column == TagColumn::kMode || (std::isfinite(tag.stress) && tag.stress > 0),
              "a stress out of range");
    }
  }
  if (column == TagColumn::kMode) {
    for (std::size_t i = 0; i < read->timed.size(); ++i) {
      const bool failure =
          read->sample.timed[i].observation == fiab::analysis::Observation::kFailure;
      Require(!failure || !read->timed[i].mode.empty(), "a failure without its mode");
    }
    for (const fiab::io::RowTag& tag : read->intervals) {
      Require(!tag.mode.empty(), "an interval failure without its mode");
    }
  }
}

// The accelerated life fit and the fits by mode of a small text: each
// gives a fit or a refusal, and a fit holds no value that is not a number.
void CheckTaggedAnalyses(std::string_view text) {
  if (auto groups = fiab::io::ReadStressCsv(text, "fuzz.csv")) {
    const unsigned choice = static_cast<unsigned char>(text.back());
    const auto fit =
        fiab::analysis::FitAlt(*groups, static_cast<fiab::analysis::StressModel>(choice % 4),
                               static_cast<fiab::analysis::AltLife>(choice / 4 % 3));
    Require(!fit || (std::isfinite(fit->a) && std::isfinite(fit->b) && std::isfinite(fit->sigma) &&
                     std::isfinite(fit->loglik)),
            "an accelerated life fit that is not finite");
  }
  if (const auto moded = fiab::io::ReadModeCsv(text, "fuzz.csv")) {
    // Three families of different kinds: Weibull, a law on ln t and a
    // defective subpopulation, whose bounded hazard may leave a B-life of
    // the system unreached.
    constexpr fiab::analysis::Distribution kFamilies[] = {fiab::analysis::Distribution::kWeibull,
                                                          fiab::analysis::Distribution::kLognormal,
                                                          fiab::analysis::Distribution::kWeibullDs};
    const unsigned choice = static_cast<unsigned char>(text.back());
    fiab::analysis::AnalysisRequest request;
    request.distribution = kFamilies[choice % 3];
    if (moded->intervals.empty()) {
      request.method = static_cast<fiab::analysis::FitMethod>(choice / 3 % 3);
    }
    request.reliability_times = {moded->units.empty() ? 1.0 : moded->units.front().time};
    request.b_life_percents = {10, 99};
    std::ostringstream out;
    std::ostringstream err;
    const int exit_code = fiab::companion::RunByModeCommand(
        *moded, request, {"fuzz.csv"}, fiab::companion::OutputForm::kJson, out, err);
    Require(exit_code == 0 || exit_code == 3, "an exit code of --by-mode that is neither 0 nor 3");
    Require(exit_code != 0 || nlohmann::json::accept(out.str()),
            "a --by-mode output that is not JSON", out.str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = fiab::io::ReadCsvSample(text, "fuzz.csv");
  const std::size_t piece_bytes = 1 + (size > 0 ? data[0] % 32 : 0);
  Require(SameReading(read, fiab::io::ReadCsvSampleInPieces(text, "fuzz.csv", piece_bytes)),
          "a text read in pieces that reads otherwise whole");
  for (const auto column : {fiab::io::TagColumn::kMode, fiab::io::TagColumn::kStress}) {
    CheckTaggedReading(text, piece_bytes, read, column);
  }
  if (!read) {
    Require(IsOnePrintableLine(read.reason() + "\n"), "a refusal of more than one printable line",
            read.reason());
    Require(NamesItsPlace(text, read.refusal()), "a refusal that names no place in the file",
            read.reason());
    CheckConversion(text, read.refusal());
    return 0;
  }
  const Sample& sample = *read;
  for (const auto& row : sample.timed) {
    Require(std::isfinite(row.time) && row.time > 0 && row.count >= 1, "a unit out of range");
  }
  for (const auto& row : sample.intervals) {
    Require(std::isfinite(row.end) && row.start >= 0 && row.end > row.start && row.count >= 1,
            "an interval out of range");
  }
  const auto again = fiab::io::ReadCsvSample(fiab::io::CsvOfSample(sample), "again.csv");
  Require(again && UnitsOf(*again) == UnitsOf(sample), "written back, other units");
  const auto lot = fiab::io::LotOfSample(sample, fiab::Estimation::kNonParametric, "fuzz.csv");
  if (lot) Require(fiab::DecodeLotRecord(fiab::EncodeLotRecord(*lot)) == *lot, "a lot record");
  CheckConversion(text, lot);
  if (UnitsOf(sample) <= kMostUnitsAnalysed) {
    CheckAnalysis(text, sample);
    CheckTaggedAnalyses(text);
  }
  return 0;
}
