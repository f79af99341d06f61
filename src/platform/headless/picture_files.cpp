/*
 * Writes text and screen pictures to files and reports failure by return value. The PGM is built
 * in memory and goes through the text writer; the PNG is painted from a snapshot and handed to
 * libpng.
 */
#include "platform/headless/picture_files.h"

#include <png.h>

#include <fstream>

#include "platform/graphics_device.h"
#include "platform/screen_picture.h"
#include "platform/screen_snapshot.h"

namespace fiab {

std::string TextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view text) {
  // Binary mode keeps line feeds and PGM pixel bytes unchanged. If the file did not open, the
  // write does nothing and the stream tests false.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(file);
}

bool WritePgm(const std::filesystem::path& path, const GraphicsDevice& graphics) {
  const Framebuffer& picture = graphics.framebuffer();
  std::string text = "P5\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) +
                     "\n" + std::to_string(graphics.MaxColour()) + "\n";
  text.append(picture.pixels.begin(), picture.pixels.end());
  return WriteTextFile(path, text);
}

bool WritePng(const std::filesystem::path& path, const GraphicsDevice& graphics) {
  ScreenSnapshot snapshot;
  TakeGraphicsSnapshot(graphics, snapshot);
  RgbPicture picture;
  PaintPicture(snapshot, ShadeSet::kReadable, picture);
  // Zeroed because libpng expects the fields not set here to be empty.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width_px);
  image.height = static_cast<png_uint_32>(picture.height_px);
  image.format = PNG_FORMAT_RGB;
  // The second 0 is the row stride, which tells libpng that the rows are packed without gaps.
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace fiab
