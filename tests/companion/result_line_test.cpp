/*
 * Checks the order kept by CommitAfterResultLine: a staged file gets its final name only once the
 * result line has been written. Each test stages a file in a scratch folder, commits it against
 * string streams, then looks at the exit code, the messages and the folder.
 */
#include "companion/result_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/headless/scratch_folder.h"

namespace fiab::companion {
namespace {

namespace fs = std::filesystem;

// A standard output that takes the line, or one that fails it (closed, full).
enum class Output { kWritable, kFailing };

TEST(ResultLine, TheOutputIsCommittedOnlyOnceItsLineIsOut) {
  for (const Output stream : {Output::kWritable, Output::kFailing}) {
    SCOPED_TRACE(stream == Output::kWritable ? "writable" : "failing");
    ScratchFolder scratch;
    const std::string name = (scratch.path() / "out.csv").string();
    std::ostringstream out;
    std::ostringstream err;
    // With badbit set, every write to the stream fails, as on a closed output.
    if (stream == Output::kFailing) out.setstate(std::ios::badbit);
    int code = -1;
    {
      // Declared in an inner scope so that it is destroyed before the checks below; the failing
      // case then expects not even a staged remnant in the folder.
      Result<io::PendingOutput> output = io::StageOutputFile(name, "a\n", io::Overwrite::kNever);
      ASSERT_TRUE(output);
      code = CommitAfterResultLine(*output, "out.csv: scris", out, err);
      EXPECT_EQ(fs::exists(name), stream == Output::kWritable);
    }
    if (stream == Output::kWritable) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(out.str(), "out.csv: scris\n");
      EXPECT_EQ(err.str(), "");
      EXPECT_TRUE(fs::exists(name));
    } else {
      EXPECT_EQ(code, 2);
      EXPECT_EQ(err.str(), "fiabilitate-cli: rezultatul nu a putut fi scris la iesirea standard\n");
      EXPECT_TRUE(fs::is_empty(scratch.path()));
    }
  }
}

TEST(ResultLine, ANameTakenAfterTheLineIsStillRefused) {
  ScratchFolder scratch;
  const std::string name = (scratch.path() / "out.csv").string();
  Result<io::PendingOutput> output = io::StageOutputFile(name, "new\n", io::Overwrite::kNever);
  ASSERT_TRUE(output);
  // The name was free at staging and is taken only now, so the refusal has to come from the commit
  // itself.
  fs::create_directory(name);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(CommitAfterResultLine(*output, "out.csv: scris", out, err), 2);
  EXPECT_EQ(err.str(),
            "fiabilitate-cli: " + name + ": fisierul exista deja (--force il inlocuieste)\n");
  EXPECT_TRUE(fs::is_directory(name));
}

}  // namespace
}  // namespace fiab::companion
