/*
 * Opens the graphics screen, then applies the menus' text justification and background shade, in
 * that order because opening resets them.
 */
#include "shell/menu_screen.h"

#include "platform/graphics_device.h"
#include "platform/graphics_screen.h"
#include "platform/machine.h"

namespace fiab {
namespace {

constexpr int kMenuBackgroundShade = 2;

}  // namespace

void OpenMenuScreen(Machine& machine) {
  OpenMediumResScreen(machine);
  machine.graphics.SetTextJustify(HorizontalJustify::kCentre, VerticalJustify::kMiddle);
  machine.graphics.SetBackgroundShade(kMenuBackgroundShade);
}

}  // namespace fiab
