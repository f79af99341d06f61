/*
 * Draws a framed box on the open graphics screen, holds it until Esc and then erases it. Text
 * positions are relative to the box's own viewport, and text is centred only because the menu
 * screen's justification is still in force on entry.
 */
#include "shell/about_box.h"

#include <array>
#include <string_view>

#include "platform/graphics_device.h"
#include "platform/graphics_screen.h"
#include "platform/machine.h"
#include "shell/menu_key.h"

namespace fiab {
namespace {

// The notice under the title, one text a line, top to bottom.
constexpr std::array<std::string_view, 3> kNoticeLines = {
    "Fiabilitate",
    "versiunea 1.0",
    "(c) 2026 Fiabilitate",
};

constexpr int kCentreX_px = 75;
constexpr int kLineStep_px = 20;
constexpr int kWaitStep_ms = 10;

}  // namespace

void ShowAboutBox(Machine& machine) {
  GraphicsDevice& graphics = machine.graphics;
  graphics.SetViewport(160, 50, 309, 150, Clip::kOn);
  graphics.SetColour(2);
  graphics.SetLineThickness(LineThickness::kThick);
  graphics.Rectangle(0, 0, 149, 100);
  graphics.SetLineThickness(LineThickness::kNormal);

  graphics.SetTextStyle(Font::kLargeStroked, TextDirection::kHorizontal, 2);
  graphics.OutTextXY(kCentreX_px, 7, "Calcule");
  graphics.OutTextXY(kCentreX_px, 27, "de fiabilitate");
  graphics.SetColour(3);
  // With a step of 20 the three notice lines land at y 47, 67 and 87, inside the frame's bottom
  // edge at 100.
  int y_px = 47;
  for (std::string_view line : kNoticeLines) {
    graphics.OutTextXY(kCentreX_px, y_px, line);
    y_px += kLineStep_px;
  }

  do {
    machine.console.Wait(kWaitStep_ms);
  } while (ReadMenuKey(machine.console) != MenuCommand::kEscape);
  // The viewport is still the box, so this erases the box and leaves the menu beside it; the
  // window must be widened only afterwards.
  graphics.ClearViewport();
  SetMediumScreenWindow(graphics);
}

}  // namespace fiab
