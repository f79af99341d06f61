/*
 * Writes the results of a headless run to a folder and reads the files back. The PGM must hold raw
 * colour indices and the PNG the shades they are shown in, while the text files hold the console
 * and the event log. Further tests write twice to one folder, or to a folder that does not exist.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/run_outputs.h"
#include "platform/headless/scratch_folder.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "support/headless_run.h"

namespace fiab {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Stays 0 by 0 when the file cannot be read. The pixels are three bytes each, row after row from
// the top left.
struct PngPicture {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> rgb;
};

// The format is set before the buffer is sized, because PNG_IMAGE_SIZE depends on it. The size in
// pixels is filled in only after a full decode, so a damaged file fails a width check before its
// pixels are looked at.
PngPicture ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  PngPicture picture;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0) {
    picture.width_px = static_cast<int>(image.width);
    picture.height_px = static_cast<int>(image.height);
  }
  png_image_free(&image);
  return picture;
}

// The machine is built from the host and the scratch folder, so it must be declared after both:
// members are constructed in order of declaration and destroyed in reverse.
class RunOutputsTest : public ::testing::Test {
 protected:
  HeadlessHost host{{}, {}};
  ScratchFolder scratch;
  Machine machine{host, scratch.folder()};
  std::filesystem::path dir = testing::ScratchDir("out");
};

TEST_F(RunOutputsTest, FourColourScreenGivesPgmOfIndicesAndPngOfShades) {
  OpenMediumResScreen(machine);
  // The shade changes how index 0 looks in the PNG, but its index in the PGM stays 0.
  machine.graphics.SetBackgroundShade(2);
  machine.console.Write("under the screen");
  host.LogEvent("exit 0");
  ASSERT_TRUE(WriteRunOutputs(host, dir));

  const std::string pgm = FileText(dir / "graphics.pgm");
  const std::string header = "P5\n320 200\n3\n";
  // One byte a pixel: 13 + 64000 = 64013 bytes. It is an ASSERT because the checks below index
  // into the data.
  ASSERT_EQ(pgm.size(), header.size() + 320 * 200);
  EXPECT_EQ(pgm.substr(0, header.size()), header);
  EXPECT_EQ(pgm[header.size()], 3);                  // (0, 0): the frame
  EXPECT_EQ(pgm[header.size() + 10 * 320 + 10], 0);  // inside: background

  const PngPicture png = ReadPng(dir / "graphics.png");
  ASSERT_EQ(png.width_px, 320);
  ASSERT_EQ(png.height_px, 200);
  const Rgb frame = ColourOf(GraphicsMode::kMedium320x200, 3, 2);
  const Rgb background = ColourOf(GraphicsMode::kMedium320x200, 0, 2);
  // Pixel (10, 10) is number 3210, so its three bytes start at 9630.
  const std::size_t inside = (10 * 320 + 10) * 3;
  EXPECT_EQ((std::vector<std::uint8_t>(png.rgb.begin(), png.rgb.begin() + 3)),
            (std::vector<std::uint8_t>{frame.r, frame.g, frame.b}));
  EXPECT_EQ((std::vector<std::uint8_t>(png.rgb.begin() + inside, png.rgb.begin() + inside + 3)),
            (std::vector<std::uint8_t>{background.r, background.g, background.b}));

  const std::string screen = FileText(dir / "screen.txt");
  EXPECT_EQ(screen, "under the screen" + std::string(TextConsole::kRows, '\n'));
  // Nothing has scrolled off or been cleared, so the history equals the screen.
  EXPECT_EQ(FileText(dir / "console.txt"), screen);
  EXPECT_EQ(FileText(dir / "events.log"), "open 320x200\nexit 0\n");
}

TEST_F(RunOutputsTest, TwoColourScreenHasMaxvalOne) {
  OpenHighResScreen(machine);
  ASSERT_TRUE(WriteRunOutputs(host, dir));
  const std::string pgm = FileText(dir / "graphics.pgm");
  EXPECT_EQ(pgm.substr(0, 13), "P5\n640 200\n1\n");
  EXPECT_EQ(pgm.size(), 13u + 640 * 200);
  EXPECT_EQ(ReadPng(dir / "graphics.png").width_px, 640);
}

TEST_F(RunOutputsTest, TextConsoleAtTheEndLeavesNoPictureFiles) {
  OpenMediumResScreen(machine);
  ASSERT_TRUE(WriteRunOutputs(host, dir));
  CloseGraphicsScreen(machine);
  ASSERT_TRUE(WriteRunOutputs(host, dir));  // an earlier run's pictures must not stay
  EXPECT_FALSE(std::filesystem::exists(dir / "graphics.pgm"));
  EXPECT_FALSE(std::filesystem::exists(dir / "graphics.png"));
  // The log is written anew, not appended: the opening appears once although two writes recorded
  // it.
  EXPECT_EQ(FileText(dir / "events.log"), "open 320x200\nclose\n");
}

TEST_F(RunOutputsTest, UnwritableFolderIsReported) {
  EXPECT_FALSE(WriteRunOutputs(host, dir / "missing"));
}

}  // namespace
}  // namespace fiab
