#pragma once

#include <optional>
#include <string>

#include "analysis/sample.h"
#include "data/test_lot.h"
#include "io/lot_sample.h"
#include "base/result.h"
#include "platform/folder.h"

namespace fiab::io {

// How an input is read: as its name says (asked only), as CSV or as a lot
// file. The companion's tables of its names run in this order.
enum class InputFormat { kByName, kCsv, kLot };

// A name ending in .csv or .txt, or "-" (standard input), is CSV unless
// `format` says otherwise; any other name is a lot file.
bool IsCsvInput(const std::string& name, InputFormat format);

// One input of a command, as a sample.
struct Input {
  analysis::Sample sample;
  std::string description;              // for a person: the name, and for a lot its test end
  std::optional<LotSample> lot_sample;  // how a lot file's units were read
};

// Reads the lot file `name` of `folder` exactly as the program loads it,
// refusing a record that is short or whose counts the lists cannot hold.
Result<TestLot> ReadLotInput(const Folder& folder, const std::string& name);

// Reads the input `name` (a CSV, "-" for standard input, or a lot file of
// `folder`); `test_end` applies to lot files only.
Result<Input> ReadInput(const Folder& folder, const std::string& name, InputFormat format,
                            std::optional<double> test_end);

}  // namespace fiab::io
