#include "io/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/scratch_folder.h"

namespace fiab::io {
namespace {

namespace fs = std::filesystem;

// Things under an input's name that are no ordinary file; each is made in a
// fresh folder under a CSV name and under a lot's name.
struct NotAFile {
  const char* what;
  void (*make)(const fs::path& path);
};

const NotAFile kNotFiles[] = {
    {"a named pipe with no writer",
     [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    {"a link to an endless device",
     [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
    {"a directory", [](const fs::path& path) { fs::create_directory(path); }},
    {"nothing", [](const fs::path&) {}},
};

// Either kind of input is refused at once, the same way, without waiting
// for a writer or reading an endless device.
TEST(InputFile, AnythingButAnOrdinaryFileIsRefusedAtOnce) {
  for (const NotAFile& c : kNotFiles) {
    for (const char* name : {"X.csv", "X"}) {
      SCOPED_TRACE(std::string(c.what) + " as " + name);
      ScratchFolder scratch;
      const std::string path = (scratch.path() / name).string();
      c.make(path);
      const Result<Input> input = ReadInput(scratch.folder(), path, InputFormat::kByName, {});
      ASSERT_FALSE(input);
      EXPECT_EQ(input.reason(), path + ": fisierul nu poate fi deschis");
    }
  }
}

TEST(InputFile, AnOrdinaryCsvIsRead) {
  ScratchFolder scratch;
  const std::string path = (scratch.path() / "d.csv").string();
  std::ofstream(path) << "time\n10\n20\n";
  const Result<Input> input = ReadInput(scratch.folder(), path, InputFormat::kByName, {});
  ASSERT_TRUE(input) << input.reason();
  EXPECT_EQ(input->description, path);
}

}  // namespace
}  // namespace fiab::io
