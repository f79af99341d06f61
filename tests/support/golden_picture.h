#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "raster/framebuffer.h"

namespace fiab::testing {

// Stored pictures of named screens. A picture is kept as colour indices, so
// a change of the palette's shades never touches it: an 8-bit grey PNG whose
// grey level is 85 times the index (0, 85, 170, 255), viewable as it is.

// Reads a stored picture; nothing when the file is missing or not a picture
// of colour indices 0..3.
std::optional<Framebuffer> ReadIndexPicture(const std::filesystem::path& path);
// False when the file cannot be written.
bool WriteIndexPicture(const std::filesystem::path& path, const Framebuffer& picture);
// An RGB PNG of where `actual` differs from `expected`: differing pixels red,
// the others in dim grey by their index; of the larger size when the sizes
// differ.
bool WriteDifferencePicture(const std::filesystem::path& path, const Framebuffer& expected,
                            const Framebuffer& actual);

// How many pixels differ; every pixel when the sizes differ.
long DifferingPixels(const Framebuffer& expected, const Framebuffer& actual);

// The companion's charts are stored as the PNG files it writes, compared
// by their pixels as 8-bit RGB triples, row by row.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Nothing when the file is missing or not a PNG.
std::optional<RgbPicture> ReadRgbPicture(const std::filesystem::path& path);
long DifferingPixels(const RgbPicture& expected, const RgbPicture& actual);
// Differing pixels red, the others faded; of the larger size when the sizes differ.
bool WriteDifferencePicture(const std::filesystem::path& path, const RgbPicture& expected,
                            const RgbPicture& actual);

}  // namespace fiab::testing
