/*
 * Checks a folder backed by a real directory: reading documents and records, saving records under
 * new names, and listing entries with their dates. Tests set up entries directly on disk, call the
 * folder, and compare its answer with what the disk then holds. Since the folder's own list leaves
 * out hidden temporaries, the saving tests also walk the directory themselves. One test saves
 * through file calls that kill the process, then uses an ordinary folder on the same directory to
 * show that saving still works.
 */
#include "platform/directory_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/headless/scratch_folder.h"
#include "support/file_call_faults.h"
#include "support/file_times.h"

namespace fiab {
namespace {

namespace fs = std::filesystem;

using Record = std::array<std::uint8_t, 1208>;

// The bytes wrap at 256, so byte 36 is 252 and byte 37 is 3. As 7 is odd, 256 neighbouring bytes
// all differ, and a shifted or cut record does not compare equal.
Record NumberedRecord() {
  Record record{};
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 7);
  return record;
}

// The unnamed stream is closed at the end of the statement, so the text is in the file when this
// returns.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The content of an ordinary file; empty for anything else.
std::string ReadText(const fs::path& path) {
  // This check follows links, so a file created through a dangling link would be read here. It
  // also keeps a pipe from being opened, which could block.
  if (!fs::is_regular_file(path)) return {};
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ListedNames(const Folder& folder) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : folder.List()) names.push_back(entry.name);
  // A directory yields its entries in no particular order, so they are sorted before lists are
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

// Things under a name that no document or record can be read from; each is
// made in a fresh folder under the name "X".
struct HostileEntry {
  const char* what;
  void (*make)(const fs::path& path);
};

// Opening a pipe for reading can wait for a writer, and /dev/zero never ends, so a folder that
// simply opened and read these would hang instead of failing.
const HostileEntry kHostileEntries[] = {
    {"a directory", [](const fs::path& path) { fs::create_directory(path); }},
    {"a named pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }},
    {"a link to an endless device",
     [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
    {"a dangling link", [](const fs::path& path) { fs::create_symlink("nowhere", path); }},
    {"nothing", [](const fs::path&) {}},
};

TEST(DirectoryFolder, HostileEntriesAreNeitherDocumentsNorRecords) {
  for (const HostileEntry& c : kHostileEntries) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    c.make(scratch.path() / "X");
    EXPECT_FALSE(scratch.folder().OpenDocument("X").has_value());
    Record record{};
    EXPECT_EQ(scratch.folder().ReadRecord("X", record), RecordRead::kNotOpened);
  }
}

TEST(DirectoryFolder, DocumentIsReadUpToItsBound) {
  ScratchFolder scratch;
  const std::size_t bound = DirectoryFolder::kMaxDocument_bytes;
  // The marker line starts past the bound, so it can turn up only if reading goes too far.
  WriteText(scratch.path() / "mare.txt", std::string(bound, 'a') + "\r\nnevazut\r\n");
  std::optional<DocumentLines> document = scratch.folder().OpenDocument("mare.txt");
  ASSERT_TRUE(document.has_value());
  std::size_t lines = 0;
  while (!document->AtEnd()) {
    const std::string line = document->ReadLine();
    EXPECT_NE(line, "nevazut");
    ++lines;
  }
  // The part within the bound has no line break, so the lines come from cutting it at the longest
  // line read; the exact count needs the bound to be a multiple of that length.
  EXPECT_EQ(lines, bound / DocumentLines::kMaxLineRead_bytes);
}

TEST(DirectoryFolder, RecordReadsAsWholeShortOrMissing) {
  ScratchFolder scratch;
  const Record record = NumberedRecord();
  // This file is 1208 bytes and 4 more, which must be ignored; the next is one byte short at 1207.
  WriteText(scratch.path() / "LOT", std::string(record.begin(), record.end()) + "rest");
  WriteText(scratch.path() / "SHORT", std::string(record.begin(), record.end() - 1));
  Record read{};
  EXPECT_EQ(scratch.folder().ReadRecord("LOT", read), RecordRead::kRead);
  EXPECT_EQ(read, record);
  EXPECT_EQ(scratch.folder().ReadRecord("SHORT", read), RecordRead::kIncomplete);
  EXPECT_EQ(scratch.folder().ReadRecord(".", read), RecordRead::kNotOpened);
}

struct WriteCase {
  const char* what;
  const char* name;
  // Receives the folder itself, not the path of the record, so that it can also make a
  // subdirectory.
  void (*prepare)(const fs::path& folder);
  RecordWrite outcome;
};

// Names a new record is written under, and what becomes of it.
const WriteCase kWriteCases[] = {
    {"a free name", "LOT", [](const fs::path&) {}, RecordWrite::kWritten},
    {"a free name in a subdirectory", "SUB/LOT",
     [](const fs::path& dir) { fs::create_directory(dir / "SUB"); }, RecordWrite::kWritten},
    {"an existing file", "LOT", [](const fs::path& dir) { WriteText(dir / "LOT", "old"); },
     RecordWrite::kExists},
    {"a dangling link", "LOT",
     [](const fs::path& dir) { fs::create_symlink("nowhere", dir / "LOT"); }, RecordWrite::kExists},
    {"a directory", "LOT", [](const fs::path& dir) { fs::create_directory(dir / "LOT"); },
     RecordWrite::kNotWritable},
    {"a missing directory", "NODIR/LOT", [](const fs::path&) {}, RecordWrite::kNotWritable},
    {"a directory path", "SUB/", [](const fs::path& dir) { fs::create_directory(dir / "SUB"); },
     RecordWrite::kNotWritable},
};

TEST(DirectoryFolder, NewRecordNeverReplacesAndLeavesNoTemporary) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    c.prepare(scratch.path());
    const std::vector<std::string> before = ListedNames(scratch.folder());
    // This is "old" for the existing file and empty for the other refused cases. For the dangling
    // link, text appearing later would mean that the record had been written through the link.
    const std::string old_content = ReadText(scratch.path() / c.name);
    EXPECT_EQ(scratch.folder().WriteNewRecord(c.name, NumberedRecord()), c.outcome);
    if (c.outcome == RecordWrite::kWritten) {
      const Record record = NumberedRecord();
      EXPECT_EQ(ReadText(scratch.path() / c.name), std::string(record.begin(), record.end()));
    } else {
      EXPECT_EQ(ReadText(scratch.path() / c.name), old_content);
      EXPECT_EQ(ListedNames(scratch.folder()), before);
    }
    // Only the name itself may be new, nowhere a hidden temporary.
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
      // The walk goes into subdirectories because the record saved as SUB/LOT could leave its
      // temporary there, and it sees hidden names that List leaves out.
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
  }
}

// A child process saves through file calls that kill it just before one of
// them, as a power cut or a killed program would; every call in turn.
TEST(DirectoryFolder, KilledSaveLeavesNothingOrTheWholeRecordAndAHarmlessTemporary) {
  const Record record = NumberedRecord();
  const std::string whole(record.begin(), record.end());
  std::size_t kills = 0;
  // Has no upper bound: the loop ends at the first position past the last file call, where the
  // child finishes its save without being killed.
  for (std::size_t call = 0;; ++call) {
    SCOPED_TRACE(call);
    ScratchFolder scratch;
    // Without a limit on the size of a write, the 1208 bytes go out in one call, which the total
    // of seven below relies on.
    const testing::KilledWrite run =
        testing::RunKilledAt(call, std::numeric_limits<std::size_t>::max(), [&](FileCalls& calls) {
          (void)DirectoryFolder(scratch.path(), calls).WriteNewRecord("LOT", record);
        });
    if (!run.killed) break;
    ++kills;
    const fs::path saved = scratch.path() / "LOT";
    // The link is call 4 and the kill comes before the call, so kills at 0 to 4 leave no LOT,
    // while those at 5 and 6 leave it linked.
    const bool linked = fs::exists(saved);
    if (linked) {
      EXPECT_EQ(ReadText(saved), whole);
    } else {
      // The same name must still be free for a new save, whatever temporary the killed one left.
      EXPECT_EQ(scratch.folder().WriteNewRecord("LOT", record), RecordWrite::kWritten);
    }
    EXPECT_EQ(scratch.folder().WriteNewRecord("LOT2", record), RecordWrite::kWritten);
    // Holds on both paths, whether the killed save had linked LOT or the retry wrote it, and shows
    // that saving LOT2 left it alone.
    EXPECT_EQ(ReadText(saved), whole);
    // What the killed save left is its hidden temporary, named with its
    // process id, the saved record's second name once it was linked, and
    // never listed.
    const std::string temporary_prefix = ".fiab-save-" + std::to_string(run.pid) + "-";
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "LOT" || name == "LOT2") continue;
      EXPECT_TRUE(name.starts_with(temporary_prefix)) << name;
      if (linked) {
        EXPECT_TRUE(fs::equivalent(entry.path(), saved)) << name;
      }
    }
    EXPECT_EQ(ListedNames(scratch.folder()), (std::vector<std::string>{"LOT", "LOT2"}));
  }
  // Create, write, sync, close, link, remove, sync the directory.
  EXPECT_EQ(kills, 7u);
}

struct DateCase {
  // Local time, with the month counted from 1. A signed 64-bit count of nanoseconds from 1970 runs
  // out on 11 April 2262 in UTC, so the years 2300 and 2446 would come out wrong if a date passed
  // through one.
  int year, month, day, hour, minute;
};

// Dates before and after the years a 64-bit count of nanoseconds can hold
// (up to 2446, the last year common file systems keep).
const DateCase kDateCases[] = {
    {1970, 1, 2, 0, 0},    {2024, 3, 5, 9, 5}, {2262, 4, 12, 0, 0},
    {2300, 6, 15, 12, 30}, {2446, 1, 1, 0, 0},
};

TEST(DirectoryFolder, ListsEveryEntryWithItsTrueDate) {
  for (const DateCase& c : kDateCases) {
    SCOPED_TRACE(c.year);
    ScratchFolder scratch;
    WriteText(scratch.path() / "LOT", "abc");
    fs::create_directory(scratch.path() / "SUB");
    // The times are set after both entries are made, since writing to the file would stamp it with
    // the present again.
    testing::SetLocalChangeTime(scratch.path() / "LOT", c.year, c.month, c.day, c.hour, c.minute);
    testing::SetLocalChangeTime(scratch.path() / "SUB", c.year, c.month, c.day, c.hour, c.minute);
    std::vector<FolderEntry> entries = scratch.folder().List();
    ASSERT_EQ(entries.size(), 2u);
    for (const FolderEntry& entry : entries) {
      SCOPED_TRACE(entry.name);
      EXPECT_EQ(entry.kind, entry.name == "SUB" ? EntryKind::kDirectory : EntryKind::kFile);
      // A directory is listed with size 0, whatever size the file system gives it.
      EXPECT_EQ(entry.size_bytes, entry.name == "SUB" ? 0u : 3u);
      // The year is counted from 1900 and the month from 0, so January 2446 is held as 546 and 0.
      EXPECT_EQ(entry.changed.tm_year + 1900, c.year);
      EXPECT_EQ(entry.changed.tm_mon + 1, c.month);
      EXPECT_EQ(entry.changed.tm_mday, c.day);
      EXPECT_EQ(entry.changed.tm_hour, c.hour);
      EXPECT_EQ(entry.changed.tm_min, c.minute);
    }
  }
}

TEST(DirectoryFolder, MissingDirectoryIsAnEmptyFolderThatTakesNoFiles) {
  ScratchFolder scratch;
  DirectoryFolder missing(scratch.path() / "lipsa");
  EXPECT_TRUE(missing.List().empty());
  // The save must be refused; the missing directory is not to be made for it.
  EXPECT_EQ(missing.WriteNewRecord("LOT", NumberedRecord()), RecordWrite::kNotWritable);
  EXPECT_EQ(missing.Path(), (scratch.path() / "lipsa").string());
}

}  // namespace
}  // namespace fiab
