/*
 * Turns one named input into an Input, whose sample comes either from CSV text or from a
 * fixed-size lot record. IsCsvInput picks the branch. Each reading step hands back a value or a
 * ReadError, and an error is returned at once, so a later step runs only on a value that exists.
 */
#include "export/input_file.h"

#include "data/lot_record.h"
#include "export/csv_sample.h"
#include "export/whole_text.h"

namespace fiab::io {
namespace {

bool EndsWith(const std::string& name, const std::string& ending) {
  // The size test must come first: for a name shorter than the ending the subtraction would wrap
  // around and compare would throw.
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
  // The match is case-sensitive, so under kByName "a.csv" is read as CSV but "A.CSV" as a lot.
  return name == "-" || EndsWith(name, ".csv") || EndsWith(name, ".txt");
}

ReadResult<TestLot> ReadLotInput(const Folder& folder, const std::string& name) {
  LotRecord record{};
  switch (folder.ReadRecord(name, record)) {
    case RecordRead::kNotOpened:
      return ReadError{name + ": fisierul nu poate fi deschis"};
    case RecordRead::kIncomplete:
      return ReadError{name + ": fisierul este mai scurt decat un lot (" +
                       std::to_string(kLotRecordSize) + " octeti)"};
    case RecordRead::kRead:
      break;
  }
  std::optional<TestLot> lot = DecodeLotRecord(record);
  if (!lot) {
    return ReadError{name + ": numarul de defectari sau de intervale este peste " +
                     std::to_string(kMaxEntries)};
  }
  return *lot;
}

ReadResult<Input> ReadInput(const Folder& folder, const std::string& name, InputFormat format,
                            std::optional<double> test_end) {
  Input input;
  if (IsCsvInput(name, format)) {
    // Refused before any text is read, since only the lot branch passes the test end on.
    if (test_end) return ReadError{name + ": --test-end se aplica numai fisierelor lot"};
    ReadResult<WholeText> text = ReadWholeText(name);
    if (const ReadError* error = ErrorOf(text)) return *error;
    ReadResult<analysis::Sample> sample = ReadCsvSample(std::get<WholeText>(text).view(), name);
    if (const ReadError* error = ErrorOf(sample)) return *error;
    input.sample = std::move(std::get<analysis::Sample>(sample));
    input.description = name;
    return input;
  }
  ReadResult<TestLot> lot = ReadLotInput(folder, name);
  if (const ReadError* error = ErrorOf(lot)) return *error;
  ReadResult<LotSample> lot_sample = SampleOfLot(std::get<TestLot>(lot), test_end, name);
  if (const ReadError* error = ErrorOf(lot_sample)) return *error;
  input.lot_sample = std::move(std::get<LotSample>(lot_sample));
  // Copied from the stored member because the line above has moved the local result's value away.
  input.sample = input.lot_sample->sample;
  const std::string test_end_text = DescribeTestEnd(*input.lot_sample);
  input.description = test_end_text.empty() ? name : name + ", " + test_end_text;
  return input;
}

}  // namespace fiab::io
