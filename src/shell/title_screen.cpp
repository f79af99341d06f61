/*
 * Opens the menu screen, paints a framed title with a key prompt at the bottom, and waits for a
 * key.
 */
#include "shell/title_screen.h"

#include "platform/graphics_device.h"
#include "platform/machine.h"
#include "shell/menu_screen.h"

namespace fiab {
namespace {

constexpr int kCentreX_px = 160;

}  // namespace

void ShowTitleScreen(Machine& machine) {
  GraphicsDevice& graphics = machine.graphics;
  // Comes before any drawing, as it opens the screen and sets the centring that the x of 160
  // relies on.
  OpenMenuScreen(machine);
  graphics.SetColour(2);
  graphics.Rectangle(1, 1, 317, 198);
  graphics.SetTextStyle(Font::kSmallStroked, TextDirection::kHorizontal, 4);
  graphics.OutTextXY(kCentreX_px, 190, "Apasati o tasta");

  graphics.SetColour(3);
  graphics.SetTextStyle(Font::kLargeStroked, TextDirection::kHorizontal, 5);
  graphics.OutTextXY(kCentreX_px, 20, "PROGRAM");
  graphics.OutTextXY(kCentreX_px, 60, "pentru calculul");
  graphics.OutTextXY(kCentreX_px, 100, "indicatorilor");
  graphics.OutTextXY(kCentreX_px, 140, "de FIABILITATE");

  machine.console.WaitForAnyKey();
  // ShowMainMenu draws without clearing the screen first, so the title has to be wiped here.
  graphics.ClearViewport();
}

}  // namespace fiab
