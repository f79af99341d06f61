/*
 * Moves pictures between memory and PNG files through libpng's simplified API and compares them
 * pixel by pixel. Framebuffers of colour indices are stored as grey levels, RGB pictures are read
 * as plain byte triples. For both kinds a counter tells how many pixels differ and a difference
 * writer paints those pixels red. All writing ends in one helper that takes 8-bit samples, row by
 * row from the top.
 */
#include "support/golden_picture.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fiab::testing {
namespace {

constexpr int kGreyPerIndex = 85;
constexpr int kHighestIndex = 3;

bool WritePng(const std::filesystem::path& path, int width, int height, png_uint_32 format,
              const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  // A row stride of 0 tells libpng the rows are packed without padding, so `bytes` must hold
  // exactly width * height * channels samples.
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

std::uint8_t PixelOr(const Framebuffer& picture, int x, int y, std::uint8_t outside) {
  return picture.Contains(x, y) ? picture.At(x, y) : outside;
}

}  // namespace

std::optional<Framebuffer> ReadIndexPicture(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // The format asked for must be set before the size is taken: PNG_IMAGE_SIZE depends on it, and
  // libpng converts the file's pixels to it.
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!read) return std::nullopt;
  Framebuffer picture(static_cast<int>(image.width), static_cast<int>(image.height));
  for (std::size_t i = 0; i < grey.size(); ++i) {
    // A grey between the four levels means this is no index picture: 170 gives index 2, but 100
    // leaves a remainder of 15 and is refused.
    if (grey[i] % kGreyPerIndex != 0) return std::nullopt;
    picture.pixels[i] = static_cast<std::uint8_t>(grey[i] / kGreyPerIndex);
  }
  return picture;
}

bool WriteIndexPicture(const std::filesystem::path& path, const Framebuffer& picture) {
  std::vector<std::uint8_t> grey(picture.pixels.size());
  for (std::size_t i = 0; i < grey.size(); ++i) {
    // Capped so the product fits a byte: 3 * 85 is 255, while 4 * 85 = 340 would wrap to 84.
    const int index = std::min<int>(picture.pixels[i], kHighestIndex);
    grey[i] = static_cast<std::uint8_t>(index * kGreyPerIndex);
  }
  return WritePng(path, picture.width, picture.height, PNG_FORMAT_GRAY, grey);
}

bool WriteDifferencePicture(const std::filesystem::path& path, const Framebuffer& expected,
                            const Framebuffer& actual) {
  const int width = std::max(expected.width, actual.width);
  const int height = std::max(expected.height, actual.height);
  // Stands for a pixel beyond a picture's edge. It equals no index 0..3, so an area that only one
  // picture covers comes out red.
  constexpr std::uint8_t kOutside = 255;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(width * height * 3));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t want = PixelOr(expected, x, y, kOutside);
      const std::uint8_t got = PixelOr(actual, x, y, kOutside);
      // Indices 0..3 become greys 0, 30, 60 and 90, dark enough for the red to stand out.
      const auto dim = static_cast<std::uint8_t>(std::min<int>(got, kHighestIndex) * 30);
      const bool differs = want != got;
      rgb.push_back(differs ? 255 : dim);
      rgb.push_back(differs ? 0 : dim);
      rgb.push_back(differs ? 0 : dim);
    }
  }
  return WritePng(path, width, height, PNG_FORMAT_RGB, rgb);
}

long DifferingPixels(const Framebuffer& expected, const Framebuffer& actual) {
  if (expected.width != actual.width || expected.height != actual.height) {
    // With unequal sizes the larger pixel count is returned: 320x200 against 640x200 gives 128000.
    return static_cast<long>(std::max(expected.pixels.size(), actual.pixels.size()));
  }
  long differing = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    if (expected.pixels[i] != actual.pixels[i]) ++differing;
  }
  return differing;
}

std::optional<RgbPicture> ReadRgbPicture(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!read) return std::nullopt;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

long DifferingPixels(const RgbPicture& expected, const RgbPicture& actual) {
  if (expected.width != actual.width || expected.height != actual.height) {
    // The vectors hold three bytes a pixel, hence the division.
    return static_cast<long>(std::max(expected.rgb.size(), actual.rgb.size()) / 3);
  }
  long differing = 0;
  for (std::size_t i = 0; i < expected.rgb.size(); i += 3) {
    if (!std::equal(&expected.rgb[i], &expected.rgb[i] + 3, &actual.rgb[i])) ++differing;
  }
  return differing;
}

bool WriteDifferencePicture(const std::filesystem::path& path, const RgbPicture& expected,
                            const RgbPicture& actual) {
  const int width = std::max(expected.width, actual.width);
  const int height = std::max(expected.height, actual.height);
  // Gives the pixel's first byte, or null beyond the picture's edge.
  const auto pixel = [](const RgbPicture& picture, int x, int y) -> const std::uint8_t* {
    if (x >= picture.width || y >= picture.height) return nullptr;
    return &picture.rgb[static_cast<std::size_t>((y * picture.width + x) * 3)];
  };
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(width * height * 3));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* want = pixel(expected, x, y);
      const std::uint8_t* got = pixel(actual, x, y);
      // The null checks come first, since std::equal would read through both pointers.
      const bool differs = !want || !got || !std::equal(want, want + 3, got);
      for (int channel = 0; channel < 3; ++channel) {
        // Halving and lifting by 128 keeps the result in a byte: 0 becomes 128 and 255 becomes 128
        // + 127 = 255.
        const std::uint8_t faded = got ? static_cast<std::uint8_t>(128 + got[channel] / 2) : 0;
        rgb.push_back(differs ? (channel == 0 ? 255 : 0) : faded);
      }
    }
  }
  return WritePng(path, width, height, PNG_FORMAT_RGB, rgb);
}

}  // namespace fiab::testing
