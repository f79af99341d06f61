#pragma once

#include "platform/graphics_device.h"

namespace fiab {

// The 320x200 screen as drawing window, with clipping: the state the menus,
// the about box and the viewer hand back.
inline void SetWholeScreenWindow(GraphicsDevice& graphics) {
  graphics.SetViewport(0, 0, 319, 199, Clip::kOn);
}

}  // namespace fiab
