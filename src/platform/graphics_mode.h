#pragma once

namespace fiab {

// The two raster geometries: 320x200 with colour indices 0-3, and 640x200
// with indices 0-1.
enum class GraphicsMode { kMedium320x200, kHigh640x200 };

}  // namespace fiab
