/*
 * Turns the name of an input into a sample along one of two paths: CSV text is read whole and
 * parsed, while a lot file is read as one record, decoded and then converted. The path is chosen
 * from the format and the name alone, not from the contents. Each step returns a result, and the
 * first refusal ends the reading and goes back to the caller as it is.
 */
#include "io/input_file.h"

#include "data/lot_record.h"
#include "io/csv_sample.h"
#include "io/whole_text.h"

namespace fiab::io {
namespace {

bool EndsWith(const std::string& name, const std::string& ending) {
  return name.size() >= ending.size() &&
         name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

bool IsCsvInput(const std::string& name, InputFormat format) {
  switch (format) {
    case InputFormat::kCsv:
      return true;
    case InputFormat::kLot:
      return false;
    case InputFormat::kByName:
      break;
  }
  // The comparison minds upper and lower case: DATA.CSV is taken as a lot file unless the format
  // says kCsv.
  return name == "-" || EndsWith(name, ".csv") || EndsWith(name, ".txt");
}

Result<TestLot> ReadLotInput(const Folder& folder, const std::string& name) {
  LotRecord record{};
  switch (folder.ReadRecord(name, record)) {
    case RecordRead::kNotOpened:
      return Refusal{name + ": fisierul nu poate fi deschis"};
    case RecordRead::kIncomplete:
      return Refusal{name + ": fisierul este mai scurt decat un lot (" +
                       std::to_string(kLotRecordSize) + " octeti)"};
    case RecordRead::kRead:
      break;
  }
  std::optional<TestLot> lot = DecodeLotRecord(record);
  if (!lot) {
    return Refusal{name + ": numarul de defectari sau de intervale este peste " +
                     std::to_string(kMaxEntries)};
  }
  return *lot;
}

Result<Input> ReadInput(const Folder& folder, const std::string& name, InputFormat format,
                            std::optional<double> test_end) {
  Input input;
  if (IsCsvInput(name, format)) {
    // Refused before the text is read, so that with "-" nothing is taken from standard input
    // first.
    if (test_end) return Refusal{name + ": --test-end se aplica numai fisierelor lot"};
    Result<WholeText> text = ReadWholeText(name);
    if (!text) return text.refusal();
    Result<analysis::Sample> sample = ReadCsvSample(text->view(), name);
    if (!sample) return sample.refusal();
    input.sample = std::move(*sample);
    input.description = name;
    return input;
  }
  Result<TestLot> lot = ReadLotInput(folder, name);
  if (!lot) return lot.refusal();
  Result<LotSample> lot_sample = SampleOfLot(*lot, test_end, name);
  if (!lot_sample) return lot_sample.refusal();
  input.lot_sample = std::move(*lot_sample);
  // Copied, not moved, so that lot_sample stays whole for callers beside the sample.
  input.sample = input.lot_sample->sample;
  const std::string test_end_text = DescribeTestEnd(*input.lot_sample);
  input.description = test_end_text.empty() ? name : name + ", " + test_end_text;
  return input;
}

}  // namespace fiab::io
