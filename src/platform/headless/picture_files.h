#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fiab {

class GraphicsDevice;

// Lines joined, each ending with a line feed.
std::string TextLines(const std::vector<std::string>& lines);

// Each returns false when the file cannot be written.
bool WriteTextFile(const std::filesystem::path& path, std::string_view text);
// Binary PGM of the colour indices: maxval 3 on the four-colour screen, 1 on
// the two-colour one.
bool WritePgm(const std::filesystem::path& path, const GraphicsDevice& graphics);
// RGB PNG of the screen as a person sees it: the palette and the background
// shade applied, one pixel a pixel.
bool WritePng(const std::filesystem::path& path, const GraphicsDevice& graphics);

}  // namespace fiab
