/*
 * Writes small files through StageOutputFile and Commit in a folder of the test's own, then checks
 * the content, the refusal text and the number of entries left. The count matters as much as the
 * content: it shows that no temporary stays behind after success or refusal. System errors are
 * produced by passing a RecordingFileCalls object that makes a chosen file call fail, so no full
 * disk is needed.
 */
#include "io/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/file_call_faults.h"

namespace fiab::io {
namespace {

namespace fs = std::filesystem;

// Stages and at once commits, as a run whose result line was written does.
Status WriteOutputFile(const std::string& name, std::string_view bytes, Overwrite overwrite) {
  Result<PendingOutput> output = StageOutputFile(name, bytes, overwrite);
  // A refused stage leaves nothing to commit, so its refusal is handed on as the status.
  if (!output) return output.refusal();
  return output->Commit();
}

class OutputFileTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests of this fixture do not share files.
  // Removing it first clears what an interrupted run may have left, which would upset the file
  // counts.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("fiab_output_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const char* name) const { return (folder_ / name).string(); }
  // A file that cannot be opened reads as an empty string, just as an empty file does.
  static std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Only the named files: no temporary is left behind.
  std::size_t FileCount() const {
    // The empty braces make a default directory iterator, which is the end of any listing.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
};

TEST_F(OutputFileTest, CreatesANewFileWhole) {
  EXPECT_TRUE(WriteOutputFile(Path("out.csv"), "a\nb\n", Overwrite::kNever));
  EXPECT_EQ(Content(Path("out.csv")), "a\nb\n");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(OutputFileTest, NeverOverwritesAnExistingFile) {
  std::ofstream(Path("out.csv")) << "old";
  const auto error = WriteOutputFile(Path("out.csv"), "new", Overwrite::kNever);
  ASSERT_FALSE(error);
  EXPECT_EQ(error.reason(), Path("out.csv") + ": fisierul exista deja (--force il inlocuieste)");
  EXPECT_EQ(Content(Path("out.csv")), "old");
  EXPECT_EQ(FileCount(), 1u);
}

// The new content is shorter than the old, so any tail of the old text left in the file would
// show.
TEST_F(OutputFileTest, ReplaceTakesThePlaceOfTheOldFileWhole) {
  std::ofstream(Path("out.csv")) << "a much longer old content";
  EXPECT_TRUE(WriteOutputFile(Path("out.csv"), "new", Overwrite::kReplace));
  EXPECT_EQ(Content(Path("out.csv")), "new");
  EXPECT_EQ(FileCount(), 1u);
}

// Replacing is allowed here, so the refusal can only come from the folder.
TEST_F(OutputFileTest, AFolderThatDoesNotExistIsRefusedAndNothingIsCreated) {
  const auto error = WriteOutputFile(Path("none/out.csv"), "x", Overwrite::kReplace);
  ASSERT_FALSE(error);
  EXPECT_EQ(error.reason(), Path("none/out.csv") + ": fisierul nu poate fi scris");
  EXPECT_EQ(FileCount(), 0u);
}

// Staging alone must refuse, before any commit. The pipe is checked by its type, because opening
// it to read would block with no writer at the other end.
TEST_F(OutputFileTest, ANamedPipeIsNotReplaced) {
  ASSERT_EQ(::mkfifo(Path("out.csv").c_str(), 0644), 0);
  const Result<PendingOutput> output = StageOutputFile(Path("out.csv"), "new", Overwrite::kReplace);
  ASSERT_FALSE(output);
  EXPECT_EQ(output.reason(), Path("out.csv") + ": nu este un fisier obisnuit si nu este inlocuit");
  EXPECT_TRUE(fs::is_fifo(Path("out.csv")));
  EXPECT_EQ(FileCount(), 1u);
}

struct ErrorCase {
  int error;
  const char* told;  // what the refusal says after the name
};

// A system error while writing, and how the refusal words it.
const ErrorCase kErrorCases[] = {
    {ENOSPC, ": fisierul nu poate fi scris (nu mai este loc pe disc)"},
    {EFBIG, ": fisierul nu poate fi scris (fisierul ar depasi marimea permisa)"},
    {EIO, ": fisierul nu poate fi scris (eroare de intrare-iesire la scriere)"},
    {EBADF, ": fisierul nu poate fi scris"},
};

TEST_F(OutputFileTest, AWriteErrorIsToldInWordsAndLeavesNothing) {
  constexpr std::size_t kFirstWrite = 1;  // after the temporary's creation
  // The cases share one output name, which works because each must leave the folder empty. The
  // fault object is made anew for each case with that case's error code.
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.error);
    testing::RecordingFileCalls calls(testing::FileFault{kFirstWrite, c.error});
    const Result<PendingOutput> output =
        StageOutputFile(Path("out.csv"), "new", Overwrite::kNever, calls);
    ASSERT_FALSE(output);
    EXPECT_EQ(output.reason(), Path("out.csv") + c.told);
    EXPECT_EQ(FileCount(), 0u);
  }
}

}  // namespace
}  // namespace fiab::io
