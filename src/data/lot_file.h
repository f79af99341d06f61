#pragma once

#include <string>

#include "data/lot_record.h"

namespace fiab {

// How writing a new data file turned out.
enum class LotFileWrite {
  kWritten,     // the whole record is on disc under the name
  kExists,      // something of that name exists already and was left alone
  kNotWritable  // the file could not be created or written whole; nothing is left
};

// Creates the file `name` (as typed, relative to the current directory) and
// writes the record into it. Never replaces an existing file, and removes
// the new one again when the record cannot be written whole and synced.
LotFileWrite WriteNewLotFile(const std::string& name, const LotRecord& record);

// How reading a data file turned out.
enum class LotFileRead {
  kRead,        // the first kLotRecordSize bytes are in the record
  kNotOpened,   // no ordinary file of that name could be opened for reading
  kIncomplete   // shorter than one record, or the reading failed part way
};

struct LotFileContent {
  LotFileRead status = LotFileRead::kNotOpened;
  LotRecord record{};
};

// Reads the first record of the file `name`; the rest of a longer file is
// ignored.
LotFileContent ReadLotFile(const std::string& name);

}  // namespace fiab
