#include "platform/folder_with_documents.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/headless/scratch_folder.h"

namespace fiab {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Documents come from the working folder when it has them, from the
// installed ones otherwise; lots are only ever the working folder's.
TEST(FolderWithDocuments, ReadsMissingDocumentsFromTheInstalledOnesAndLotsOnlyHere) {
  ScratchFolder here;
  ScratchFolder installed;
  Write(here.path() / "helpd.txt", "ajutorul de aici\n");
  Write(installed.path() / "helpd.txt", "ajutorul instalat\n");
  Write(installed.path() / "teod.txt", "teoria instalata\n");
  Write(installed.path() / "LOTW1", std::string(1208, 'x'));
  FolderWithDocuments folder(here.folder(), installed.folder());

  EXPECT_EQ(folder.OpenDocument("helpd.txt")->ReadLine(), "ajutorul de aici");
  EXPECT_EQ(folder.OpenDocument("teod.txt")->ReadLine(), "teoria instalata");
  EXPECT_FALSE(folder.OpenDocument("none.txt").has_value());

  std::array<std::uint8_t, 1208> record{};
  EXPECT_EQ(folder.ReadRecord("LOTW1", record), RecordRead::kNotOpened);
  EXPECT_EQ(folder.Path(), here.folder().Path());
  EXPECT_EQ(folder.List().size(), 1u);  // helpd.txt
  EXPECT_EQ(folder.WriteNewRecord("LOTN", record), RecordWrite::kWritten);
  EXPECT_TRUE(std::filesystem::exists(here.path() / "LOTN"));
  EXPECT_FALSE(std::filesystem::exists(installed.path() / "LOTN"));
}

// An installed program's documents lie in share/fiabilitate beside its bin.
TEST(InstalledDocumentsPath, IsTheShareFolderBesideTheExecutablesFolder) {
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(InstalledDocumentsPath(),
            executable.parent_path().parent_path() / "share" / "fiabilitate");
}

}  // namespace
}  // namespace fiab
