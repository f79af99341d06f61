/*
 * Draws the two menus and the status bar and moves a highlight by keyboard until a choice is made.
 * Both menus share the item-writing and highlight helpers, which take a layout whose coordinates
 * count from the current viewport. The status bar changes that viewport, so a menu with a window
 * of its own must set it again before drawing. The caller owns the highlighted position, which
 * therefore outlasts each call.
 */
#include "shell/menus.h"

#include <span>

#include "platform/graphics_device.h"
#include "platform/graphics_screen.h"
#include "platform/machine.h"

namespace fiab {
namespace {

constexpr int kMenuColour = 3;
constexpr int kHighlightColour = 2;
constexpr int kItemStep_px = 20;

// Where a menu writes its items: item i centred at (x, first_y + 20 i),
// relative to the menu's drawing window.
struct MenuLayout {
  std::span<const std::string_view> items;
  int x_px;
  int first_y_px;
};

// The main menu is drawn in whole-screen coordinates, x 80 being the middle of its box from 10 to
// 150; the run menu's numbers count from its own window.
constexpr MenuLayout kMainMenu{MainMenuItems, 80, 60};
constexpr MenuLayout kRunMenu{RunMenuItems, 74, 10};

void WriteItem(GraphicsDevice& graphics, const MenuLayout& menu, std::int16_t index, int colour) {
  graphics.SetColour(colour);
  graphics.OutTextXY(menu.x_px, menu.first_y_px + kItemStep_px * index,
                     menu.items[static_cast<std::size_t>(index)]);
  // Puts the menu colour back, so that whatever is drawn next does not inherit the highlight.
  graphics.SetColour(kMenuColour);
}

void WriteAllItems(GraphicsDevice& graphics, const MenuLayout& menu) {
  graphics.SetTextStyle(Font::kBitmap, TextDirection::kHorizontal, 1);
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    WriteItem(graphics, menu, static_cast<std::int16_t>(i), kMenuColour);
  }
}

// Writing an item again in the other colour recolours it: text sets only the
// pixels of its letters.
void MoveHighlight(GraphicsDevice& graphics, const MenuLayout& menu, std::int16_t& position,
                   std::int16_t new_position) {
  // The old item must be rewritten before position changes, since position is the sole record of
  // which item is highlighted.
  WriteItem(graphics, menu, position, kMenuColour);
  position = new_position;
  WriteItem(graphics, menu, position, kHighlightColour);
}

// One step up or down with wrap-around.
std::int16_t Neighbour(const MenuLayout& menu, std::int16_t position, MenuCommand command) {
  const int count = static_cast<int>(menu.items.size());
  // Up adds count - 1 instead of subtracting 1, because % of a negative number is negative in C++.
  // With five items, Up from 0 gives (0 + 4) % 5 = 4, and Down from 4 gives 5 % 5 = 0.
  const int step = command == MenuCommand::kUp ? count - 1 : 1;
  return static_cast<std::int16_t>((position + step) % count);
}

// The status bar's box, then its text; leaves the whole screen as window.
void ShowStatusBar(GraphicsDevice& graphics, std::int16_t status_index) {
  graphics.SetViewport(5, 175, 314, 195, Clip::kOn);
  graphics.Rectangle(0, 0, 309, 19);
  ShowStatusLine(graphics, status_index);
}

void SetRunMenuWindow(GraphicsDevice& graphics) {
  graphics.SetViewport(160, 70, 309, 130, Clip::kOn);
}

}  // namespace

void ShowStatusLine(GraphicsDevice& graphics, std::int16_t index) {
  // This window lies one pixel inside the status bar's frame, so clearing it wipes the previous
  // text and keeps the border.
  graphics.SetViewport(6, 176, 313, 193, Clip::kOn);
  graphics.ClearViewport();
  graphics.SetTextStyle(Font::kSmallStroked, TextDirection::kHorizontal, 4);
  graphics.SetColour(kHighlightColour);
  graphics.OutTextXY(158, 8, StatusLineTexts[static_cast<std::size_t>(index)]);
  graphics.SetTextStyle(Font::kBitmap, TextDirection::kHorizontal, 1);
  graphics.SetColour(kMenuColour);
  SetMediumScreenWindow(graphics);
}

void ShowMainMenu(Machine& machine, std::int16_t& position) {
  GraphicsDevice& graphics = machine.graphics;
  graphics.Rectangle(0, 0, 319, 199);
  graphics.Rectangle(10, 50, 150, 150);
  // Lines at y 70, 90, 110 and 130 cut the box from 50 to 150 into five rows, whose centres 60 to
  // 140 are where the items stand.
  for (int y_px = 70; y_px <= 130; y_px += kItemStep_px) graphics.Line(10, y_px, 150, y_px);
  WriteAllItems(graphics, kMainMenu);
  WriteItem(graphics, kMainMenu, position, kHighlightColour);

  MenuCommand command;
  do {
    ShowStatusBar(graphics, position);
    command = ReadMenuKey(machine.console);
    if (command == MenuCommand::kUp || command == MenuCommand::kDown) {
      MoveHighlight(graphics, kMainMenu, position, Neighbour(kMainMenu, position, command));
    } else if (command == MenuCommand::kEscape) {
      // The loop ends on Enter alone, so after Esc the user must still confirm the abandon item or
      // move away from it.
      MoveHighlight(graphics, kMainMenu, position, kMainMenuAbandon);
    }
  } while (command != MenuCommand::kEnter);
}

RunMenuExit ShowRunMenu(Machine& machine, std::int16_t& position) {
  GraphicsDevice& graphics = machine.graphics;
  SetRunMenuWindow(graphics);
  graphics.Rectangle(0, 0, 149, 60);
  graphics.Line(0, 20, 149, 20);
  graphics.Line(0, 40, 149, 40);
  WriteAllItems(graphics, kRunMenu);
  WriteItem(graphics, kRunMenu, position, kHighlightColour);

  RunMenuExit exit = RunMenuExit::kChosen;
  MenuCommand command;
  do {
    // The run menu's texts follow the main menu's five in the shared table, so position 2 shows
    // row 7.
    ShowStatusBar(graphics, static_cast<std::int16_t>(position + kFirstRunMenuStatus));
    // ShowStatusBar leaves the whole screen as window; without this the next highlight, or the
    // clearing on Esc, would hit the wrong area.
    SetRunMenuWindow(graphics);
    command = ReadMenuKey(machine.console);
    if (command == MenuCommand::kUp || command == MenuCommand::kDown) {
      MoveHighlight(graphics, kRunMenu, position, Neighbour(kRunMenu, position, command));
    } else if (command == MenuCommand::kEscape) {
      graphics.ClearViewport();
      exit = RunMenuExit::kEscaped;
    }
  } while (command != MenuCommand::kEnter && command != MenuCommand::kEscape);
  SetMediumScreenWindow(graphics);
  return exit;
}

}  // namespace fiab
