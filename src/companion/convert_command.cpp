/*
 * Converts a CSV into a lot file or a lot file into a CSV, the direction chosen from the two names
 * alone. Either way the input is read into a sample, the complete output is built in memory and
 * staged, and only then committed together with its result line. Each refusal returns before the
 * commit.
 */
#include "companion/convert_command.h"

#include <ostream>

#include "companion/exit_codes.h"
#include "companion/result_line.h"
#include "data/lot_record.h"
#include "io/csv_of_sample.h"
#include "io/input_file.h"

namespace fiab::companion {
namespace {

int Refuse(std::ostream& err, const std::string& message) {
  err << "fiabilitate-cli: " << message << '\n';
  return kExitBadInput;
}

// One line for a person about the lot that was written.
std::string DescribeLot(const TestLot& lot) {
  if (!HoldsFailureTimes(lot)) {
    return "lot de " + std::to_string(lot.ComponentCount) + " componente, " +
           std::to_string(lot.IntervalCount) + " intervale de grupare";
  }
  return "lot de " + std::to_string(lot.ComponentCount) + " componente, " +
         std::to_string(lot.FailureCount) + " defectari, estimare " +
         (lot.IsParametric ? "parametrica" : "neparametrica");
}

int CsvToLot(const Folder& folder, const ConvertOptions& options, std::ostream& out,
             std::ostream& err) {
  Result<io::Input> input =
      io::ReadInput(folder, options.in, io::InputFormat::kCsv, options.test_end);
  if (!input) return Refuse(err, input.reason());
  const Result<TestLot> lot = io::LotOfSample(
      input->sample, options.estimation.value_or(Estimation::kNonParametric), options.in);
  if (!lot) return Refuse(err, lot.reason());
  const LotRecord record = EncodeLotRecord(*lot);
  // The view borrows the record's bytes without copying them, so `record` has to live until the
  // output is staged.
  const std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.size());
  Result<io::PendingOutput> output = io::StageOutputFile(options.out, bytes, options.overwrite);
  if (!output) return Refuse(err, output.reason());
  return CommitAfterResultLine(*output, options.out + ": " + DescribeLot(*lot), out, err);
}

int LotToCsv(const Folder& folder, const ConvertOptions& options, std::ostream& out,
             std::ostream& err) {
  // Checked before the input is read, so the misplaced option is reported even if IN is unreadable
  // too.
  if (options.estimation) return Refuse(err, "--estimation se aplica numai cand OUT este un lot");
  Result<io::Input> read =
      io::ReadInput(folder, options.in, io::InputFormat::kLot, options.test_end);
  if (!read) return Refuse(err, read.reason());
  const io::Input& input = *read;
  const std::string csv = io::CsvOfSample(input.sample);
  // Standard output receives the CSV alone: nothing is staged, and no result line is written,
  // since it would end up among the data.
  if (options.out == "-") {
    out << csv;
    return kExitDone;
  }
  Result<io::PendingOutput> output = io::StageOutputFile(options.out, csv, options.overwrite);
  if (!output) return Refuse(err, output.reason());
  return CommitAfterResultLine(*output, options.out + ": din " + input.description, out, err);
}

}  // namespace

int RunConvertCommand(const Folder& folder, const ConvertOptions& options, std::ostream& out,
                      std::ostream& err) {
  const bool in_is_csv = io::IsCsvInput(options.in, io::InputFormat::kByName);
  const bool out_is_csv = io::IsCsvInput(options.out, io::InputFormat::kByName);
  // Equal answers mean two CSVs or two lots, as with a.csv and b.txt, and leave nothing to
  // convert. Past this test exactly one side is a lot, so the input's kind settles the direction.
  if (in_is_csv == out_is_csv) {
    return Refuse(err, options.in + ", " + options.out +
                           ": convert transforma un CSV (.csv, .txt, -) in lot sau un lot in CSV");
  }
  return in_is_csv ? CsvToLot(folder, options, out, err) : LotToCsv(folder, options, out, err);
}

}  // namespace fiab::companion
