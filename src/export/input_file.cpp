#include "export/input_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "data/lot_record.h"
#include "export/csv_sample.h"

namespace fiab::io {
namespace {

bool EndsWith(const std::string& name, const std::string& ending) {
  return name.size() >= ending.size() &&
         name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole text of a file, or of standard input for "-".
ReadResult<std::string> ReadText(const std::string& name) {
  const bool is_stdin = name == "-";
  std::unique_ptr<std::FILE, FileCloser> owned(is_stdin ? nullptr : std::fopen(name.c_str(), "rb"));
  std::FILE* file = is_stdin ? stdin : owned.get();
  struct stat status {};
  if (file == nullptr || ::fstat(::fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
    return ReadError{name + ": fisierul nu poate fi deschis"};
  }
  std::string text;
  if (S_ISREG(status.st_mode)) text.reserve(static_cast<std::size_t>(status.st_size));
  char chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  if (std::ferror(file)) return ReadError{name + ": citirea fisierului a esuat"};
  return text;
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
    if (test_end) return ReadError{name + ": --test-end se aplica numai fisierelor lot"};
    ReadResult<std::string> text = ReadText(name);
    if (const ReadError* error = ErrorOf(text)) return *error;
    ReadResult<analysis::Sample> sample = ReadCsvSample(std::get<std::string>(text), name);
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
  input.sample = input.lot_sample->sample;
  const std::string test_end_text = DescribeTestEnd(*input.lot_sample);
  input.description = test_end_text.empty() ? name : name + ", " + test_end_text;
  return input;
}

}  // namespace fiab::io
