#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The menus read their keys with ReadMenuKey.
#include "shell/menu_key.h"

namespace fiab {

class GraphicsDevice;
struct Machine;

// The main menu's items, top to bottom; the index is MainMenuPosition.
inline constexpr std::array<std::string_view, 5> MainMenuItems = {
    "Notiuni teoretice", "HELP", "Rulare program...", "DESPRE...", "Abandon program",
};
enum MainMenuItem : std::int16_t {
  kMainMenuTheory = 0,
  kMainMenuHelp,
  kMainMenuRun,
  kMainMenuAbout,
  kMainMenuAbandon,
};

// The run menu's items, top to bottom; the index is RunMenuPosition.
inline constexpr std::array<std::string_view, 3> RunMenuItems = {
    "Incarca",
    "Salveaza",
    "Executa",
};
enum RunMenuItem : std::int16_t { kRunMenuLoad = 0, kRunMenuSave, kRunMenuEnter };

// The status bar's explanations: rows 0-4 for the main-menu items, rows 5-7
// for the run-menu items, each in its menu's order.
inline constexpr std::array<std::string_view, 8> StatusLineTexts = {
    "Consideratii teoretice de baza",
    "Instructiuni pentru utilizarea programului",
    "Apasati ENTER pentru inceperea lucrului",
    "Informatii ...",
    "Iesire DOS",
    "Incarca date de pe disc",
    "Salveaza date pe disc",
    "Introduceti datele de intrare",
};
inline constexpr std::int16_t kFirstRunMenuStatus = 5;

// How the run menu was left.
enum class RunMenuExit { kChosen, kEscaped };

// Writes StatusLineTexts[index] in the status bar and leaves the bitmap font,
// drawing colour 3 and the whole screen as drawing window.
void ShowStatusLine(GraphicsDevice& graphics, std::int16_t index);

// Draws the main menu over the screen with the item at `position`
// highlighted and lets the user move until Enter; `position` is then the
// chosen item. Esc only moves the highlight to "Abandon program".
void ShowMainMenu(Machine& machine, std::int16_t& position);

// Draws the run menu beside the main menu and lets the user move until Enter
// or Esc; `position` is the highlighted item in both cases. Esc clears the
// run menu's box.
RunMenuExit ShowRunMenu(Machine& machine, std::int16_t& position);

}  // namespace fiab
