/*
 * Drives a staged file from its construction through its commit in real scratch directories,
 * checking the outcome it reports, what the name then holds and what else lies in the directory.
 * The table of situations serves twice: its call lists are the order expected of a faultless
 * write, and their positions are the points where a fault or a kill is put in. The later tests
 * make their trouble with ordinary file operations instead, between staging and commit or before
 * both. In each case a commit makes sense only once staging has reported kDone.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/scratch_folder.h"
#include "support/file_call_faults.h"

namespace fiab {
namespace {

namespace fs = std::filesystem;
using testing::FileFault;
using testing::kKill;
using testing::RecordingFileCalls;

const std::string kNewBytes = "twenty bytes of text";
// Being longer than the new bytes, it would leave a visible tail if a replacement wrote over the
// old file in place.
const std::string kOldBytes = "the old file, longer than the new one";
// The 20 bytes go out as 8, 8 and 4, so faults can also strike between two parts of the content.
constexpr std::size_t kWriteLimit_bytes = 8;  // the new bytes take three writes
// No umask in kModeCases gives a new file this mode, so finding it after a replacement shows that
// it was carried over.
constexpr mode_t kOldMode = 0604;
constexpr const char* kName = "OUT";

// The span only points into the string, which must outlive it; a temporary string would leave it
// dangling.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What an ordinary file holds; nothing when there is none under the path.
std::optional<std::string> ContentOf(const fs::path& path) {
  // The status is taken without following links, so a link to an ordinary file counts as nothing
  // here, and a pipe is never opened, which could block.
  if (!fs::is_regular_file(fs::symlink_status(path))) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every entry of the directory but `kName`, sorted.
std::vector<std::string> OtherEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename() != kName) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The closing dash keeps process 12 from matching a temporary of process 123.
std::string TemporaryPrefixOf(pid_t pid) {
  return std::string(kTemporaryPrefix) + std::to_string(pid) + "-";
}

// A fresh directory, with the old file in it when the situation has one.
class Place {
 public:
  explicit Place(bool old_file)
      : directory_(::open(scratch_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!old_file) return;
    std::ofstream(path(), std::ios::binary) << kOldBytes;
    // The mode is set explicitly because the stream creates the file with whatever the current
    // umask leaves.
    fs::permissions(path(), static_cast<fs::perms>(kOldMode));
  }
  int fd() const { return directory_.get(); }
  fs::path path() const { return scratch_.path() / kName; }
  const fs::path& dir() const { return scratch_.path(); }

 private:
  // Must stay declared before directory_, whose initializer opens this folder's path; members are
  // initialized in order of declaration.
  ScratchFolder scratch_;
  FileDescriptor directory_;
};

// A failed staging is returned as it stands, without a commit. The staged file is destroyed on
// return, so callers look at the directory after its clean-up.
FileWrite StageAndCommit(const Place& place, FilePlacement placement, FileCalls& calls) {
  StagedFile staged(place.fd(), kName, BytesOf(kNewBytes), placement, calls);
  return staged.outcome() == FileWrite::kDone ? staged.Commit() : staged.outcome();
}

using Calls = std::vector<FileCall>;
constexpr FileCall kW = FileCall::kWrite;

// Where a file is written, and every call its write makes, in order: the
// data synced before the name is given, the directory synced after.
struct Situation {
  const char* what;
  FilePlacement placement;
  bool old_file;
  Calls calls;
};

// Linking fails on a name already taken, where renaming would replace it, so a new name is given
// by a link and the temporary name is then removed as a separate call. The mode is changed only
// when there is an old file to take it from, and before the first byte is written.
const Situation kSituations[] = {
    {"a new file under a free name",
     FilePlacement::kNewName,
     false,
     {FileCall::kCreate, kW, kW, kW, FileCall::kSync, FileCall::kClose, FileCall::kLink,
      FileCall::kRemove, FileCall::kSyncDirectory}},
    {"a replacement under a free name",
     FilePlacement::kReplace,
     false,
     {FileCall::kCreate, kW, kW, kW, FileCall::kSync, FileCall::kClose, FileCall::kRename,
      FileCall::kSyncDirectory}},
    {"a replacement of an ordinary file",
     FilePlacement::kReplace,
     true,
     {FileCall::kCreate, FileCall::kChangeMode, kW, kW, kW, FileCall::kSync, FileCall::kClose,
      FileCall::kRename, FileCall::kSyncDirectory}},
};

// The position of the call that gives the file its name.
std::size_t NamingCall(const Situation& s) {
  // For a new name this finds the link at position 6; for a replacement it finds the rename, at 6
  // without an old file and at 7 with one, where the mode change comes first.
  const FileCall naming =
      s.placement == FilePlacement::kNewName ? FileCall::kLink : FileCall::kRename;
  return static_cast<std::size_t>(std::find(s.calls.begin(), s.calls.end(), naming) -
                                  s.calls.begin());
}

TEST(AtomicFile, WritesWholeSyncedBeforeNamedAndTheDirectorySyncedAfter) {
  for (const Situation& s : kSituations) {
    SCOPED_TRACE(s.what);
    Place place(s.old_file);
    RecordingFileCalls calls(std::nullopt, kWriteLimit_bytes);
    EXPECT_EQ(StageAndCommit(place, s.placement, calls), FileWrite::kDone);
    EXPECT_EQ(calls.calls(), s.calls);
    EXPECT_EQ(ContentOf(place.path()), kNewBytes);
    EXPECT_EQ(OtherEntries(place.dir()), std::vector<std::string>{});
  }
}

// After every fault at every call: the name holds the old file (or nothing)
// unless the write said it was done, and then the whole new file; nothing
// but a temporary of the writing process is ever left beside it, and only
// when the fault stopped that temporary's removal or killed the process.
TEST(AtomicFile, EveryFaultAtEveryCallLeavesTheOldFileOrTheWholeNewOne) {
  for (const Situation& s : kSituations) {
    const std::optional<std::string> old_content =
        s.old_file ? std::optional<std::string>(kOldBytes) : std::nullopt;
    for (std::size_t call = 0; call < s.calls.size(); ++call) {
      for (const int error : {EIO, ENOSPC, EEXIST, kKill}) {
        SCOPED_TRACE(std::string(s.what) + ", call " + std::to_string(call) + ", error " +
                     std::to_string(error));
        Place place(s.old_file);
        const std::optional<std::string> content_before = ContentOf(place.path());
        if (error == kKill) {
          // The write runs in a process of its own that dies at the chosen call, so its outcome is
          // lost and only the directory can be examined.
          const testing::KilledWrite run = testing::RunKilledAt(
              call, kWriteLimit_bytes,
              [&](FileCalls& calls) { (void)StageAndCommit(place, s.placement, calls); });
          ASSERT_TRUE(run.killed);
          const std::optional<std::string> content = ContentOf(place.path());
          // A kill at the naming call itself strikes before the name is given. For a new file,
          // call 6 therefore leaves no file and call 7 leaves the whole one.
          EXPECT_EQ(content, call > NamingCall(s) ? kNewBytes : content_before);
          for (const std::string& left : OtherEntries(place.dir())) {
            EXPECT_TRUE(left.starts_with(TemporaryPrefixOf(run.pid))) << left;
          }
          continue;
        }
        RecordingFileCalls calls(FileFault{call, error}, kWriteLimit_bytes);
        const FileWrite outcome = StageAndCommit(place, s.placement, calls);
        // Any fault up to the naming call is told; one after it cannot undo the file.
        EXPECT_EQ(outcome == FileWrite::kDone,
                  call > NamingCall(s) || (error == EEXIST && call == 0));
        EXPECT_EQ(ContentOf(place.path()), outcome == FileWrite::kDone ? kNewBytes : old_content);
        const std::vector<std::string> left = OtherEntries(place.dir());
        // A failed removal may leave the one temporary behind. After a fault at another call the
        // clean-up must have succeeded, so the directory has to be empty but for the output.
        if (s.calls[call] == FileCall::kRemove) {
          ASSERT_LE(left.size(), 1u);
          for (const std::string& name : left)
            EXPECT_TRUE(name.starts_with(TemporaryPrefixOf(::getpid())));
        } else {
          EXPECT_EQ(left, std::vector<std::string>{});
        }
      }
    }
  }
}

TEST(AtomicFile, ANameTakenBeforeTheCommitIsLeftAlone) {
  Place place(false);
  StagedFile staged(place.fd(), kName, BytesOf(kNewBytes), FilePlacement::kNewName);
  ASSERT_EQ(staged.outcome(), FileWrite::kDone);
  // The name was free during staging, so only the commit can find out that it has been taken.
  std::ofstream(place.path(), std::ios::binary) << "written by another process";
  EXPECT_EQ(staged.Commit(), FileWrite::kNameTaken);
  EXPECT_EQ(ContentOf(place.path()), "written by another process");
  // The staged file is still alive here, so the commit that failed must itself have removed the
  // temporary.
  EXPECT_EQ(OtherEntries(place.dir()), std::vector<std::string>{});
}

TEST(AtomicFile, AStagedFileNotCommittedLeavesNothing) {
  Place place(true);
  {
    StagedFile staged(place.fd(), kName, BytesOf(kNewBytes), FilePlacement::kReplace);
    ASSERT_EQ(staged.outcome(), FileWrite::kDone);
    // Seeing the temporary now gives the empty list after the block its meaning: the destructor
    // removed a file that really existed.
    EXPECT_EQ(OtherEntries(place.dir()).size(), 1u);
  }
  EXPECT_EQ(ContentOf(place.path()), kOldBytes);
  EXPECT_EQ(OtherEntries(place.dir()), std::vector<std::string>{});
}

// Things under the name that a replacement must not take the place of.
struct NotOrdinary {
  const char* what;
  // Returns void because the ASSERT macros leave the function with a plain return; a failure
  // inside ends this function but not the test calling it.
  void (*make)(const fs::path& path);
};

const NotOrdinary kNotOrdinary[] = {
    {"a named pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    {"a link to a device", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }},
    {"a link to a file",
     [](const fs::path& path) {
       // The link is relative, so it resolves to this file beside it, which is an ordinary file
       // and could be read through the link.
       std::ofstream(path.string() + ".target") << "target";
       fs::create_symlink(path.filename().string() + ".target", path);
     }},
    {"a dangling link", [](const fs::path& path) { fs::create_symlink("nowhere", path); }},
    {"a directory", [](const fs::path& path) { fs::create_directory(path); }},
};

TEST(AtomicFile, ReplacesNothingButAnOrdinaryFile) {
  for (const NotOrdinary& c : kNotOrdinary) {
    for (const bool made_while_staged : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (made_while_staged ? ", made while staged" : ""));
      Place place(false);
      // An entry made beforehand must be refused by the staging; one made later must be refused by
      // the commit, so the name has to be examined both times.
      if (!made_while_staged) c.make(place.path());
      const fs::file_type before =
          made_while_staged ? fs::file_type::none : fs::symlink_status(place.path()).type();
      StagedFile staged(place.fd(), kName, BytesOf(kNewBytes), FilePlacement::kReplace);
      FileWrite outcome = staged.outcome();
      if (made_while_staged) {
        ASSERT_EQ(outcome, FileWrite::kDone);
        c.make(place.path());
        outcome = staged.Commit();
      } else {
        EXPECT_EQ(fs::symlink_status(place.path()).type(), before);
      }
      EXPECT_EQ(outcome, FileWrite::kNotReplaceable);
      EXPECT_FALSE(ContentOf(place.path()).has_value());
      // The list need not be empty, since one case puts its link's target here; only temporaries
      // are ruled out.
      for (const std::string& left : OtherEntries(place.dir())) {
        EXPECT_FALSE(left.starts_with(kTemporaryPrefix)) << left;
      }
    }
  }
}

struct ModeCase {
  const char* what;
  mode_t umask;
  bool old_file;
  // A new file gets 0666 less the umask's bits, so 022 leaves 0644. Umask 077 would cut 0604 down
  // to 0600, so that row passes only if the old mode is restored in spite of the umask.
  mode_t mode;  // of the file written
};

// A new file gets what the umask leaves; a replacement keeps the old mode.
const ModeCase kModeCases[] = {
    {"new, umask 022", 022, false, 0644},
    {"new, umask 077", 077, false, 0600},
    {"new, umask 002", 002, false, 0664},
    {"replacing 0604, umask 077", 077, true, kOldMode},
    {"replacing 0604, umask 000", 000, true, kOldMode},
};

TEST(AtomicFile, NewFilesTakeTheUmaskAndReplacementsTheOldMode) {
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(c.what);
    Place place(c.old_file);
    // The umask belongs to the whole process. It is changed after the place is set up and put back
    // before the first assertion that could leave the test, so it affects this write alone.
    const mode_t saved = ::umask(c.umask);
    const FileWrite outcome = StageAndCommit(place, FilePlacement::kReplace, SystemFileCalls());
    ::umask(saved);
    ASSERT_EQ(outcome, FileWrite::kDone);
    struct stat status {};
    ASSERT_EQ(::stat(place.path().c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 07777, c.mode);
  }
}

TEST(AtomicFile, ATemporarysNameIsNeverAnOutput) {
  Place place(false);
  // This has the shape of a temporary of process 1. Even kReplace must refuse it, though an
  // ordinary file stands under the name.
  const std::string stale = std::string(kTemporaryPrefix) + "1-0";
  std::ofstream(place.dir() / stale) << "stale";
  for (const FilePlacement placement : {FilePlacement::kNewName, FilePlacement::kReplace}) {
    StagedFile staged(place.fd(), stale, BytesOf(kNewBytes), placement);
    EXPECT_EQ(staged.outcome(), FileWrite::kFailed);
  }
  EXPECT_EQ(ContentOf(place.dir() / stale), "stale");
  EXPECT_EQ(OtherEntries(place.dir()), std::vector<std::string>{stale});
}

}  // namespace
}  // namespace fiab
