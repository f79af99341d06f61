#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/document_lines.h"

namespace fiab {

enum class EntryKind { kFile, kDirectory };

// One entry of a folder: an ordinary file or a directory.
struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::kFile;
  std::uintmax_t size_bytes = 0;  // 0 for a directory
  std::tm changed{};              // local date and time of the last change
};

// How writing a new record turned out.
enum class RecordWrite {
  kWritten,     // the whole record is on disc under the name
  kExists,      // something of that name exists already and was left alone
  kNotWritable  // the record could not be written whole; nothing is left under the name
};

// How reading a record turned out.
enum class RecordRead {
  kRead,       // the record is full
  kNotOpened,  // no ordinary file of that name could be opened for reading
  kIncomplete  // shorter than the record, or the reading failed part way
};

// The folder the program keeps its documents and data files in, behind the
// machine seam like the screen and the keys. Names are as the user typed
// them, relative to the folder.
class Folder {
 public:
  virtual ~Folder() = default;

  // The folder's path as the listing heading shows it.
  virtual std::string Path() const = 0;
  // Its ordinary files and directories (symbolic links followed), in the
  // order the folder yields them.
  virtual std::vector<FolderEntry> List() const = 0;
  // Fills `record` from the start of the file `name`; the rest of a longer
  // file is ignored.
  virtual RecordRead ReadRecord(const std::string& name, std::span<std::uint8_t> record) const = 0;
  // Writes `record` as a new file `name`. Never replaces anything, and never
  // leaves a part-written file under the name, even when interrupted.
  virtual RecordWrite WriteNewRecord(const std::string& name,
                                     std::span<const std::uint8_t> record) = 0;
  // The document `name` for line reading, or nothing when it cannot be read.
  virtual std::optional<DocumentLines> OpenDocument(const std::string& name) const = 0;
};

}  // namespace fiab
