/*
 * Loops between the main menu and the command chosen there until the abandon item is picked. One
 * Store lives as long as the loop, so a lot loaded or entered by one command is there for a later
 * save, and both menus reopen on the item last highlighted. Documents and the about box use the
 * graphics screen, while run commands leave it for the text console and come back.
 */
#include "shell/program.h"

#include "data/data_files.h"
#include "data/data_review.h"
#include "data/entry_dialogue.h"
#include "platform/graphics_screen.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "shell/about_box.h"
#include "shell/computation.h"
#include "shell/document_viewer.h"
#include "shell/menu_screen.h"
#include "shell/menus.h"
#include "shell/store.h"
#include "shell/title_screen.h"

namespace fiab {
namespace {

// A run command on the text console, between closing the menu screen and
// opening it again.
void RunCommand(Machine& machine, Store& store) {
  CloseGraphicsScreen(machine);
  switch (store.RunMenuPosition) {
    case kRunMenuLoad:
      LoadTestLot(machine.console, machine.folder, store.test_lot);
      ReviewTestLot(machine.console, store.test_lot);
      // RunComputation reads the lot from the store, so it has to follow the loading and the
      // review.
      RunComputation(machine, store);
      break;
    case kRunMenuSave:
      SaveTestLot(machine.console, machine.folder, store.test_lot);
      break;
    case kRunMenuEnter:
      EnterTestLot(machine.console, store.test_lot);
      RunComputation(machine, store);
      break;
  }
  OpenMenuScreen(machine);
}

void DispatchMainMenuItem(Machine& machine, Store& store) {
  switch (store.MainMenuPosition) {
    case kMainMenuTheory:
      ShowDocument(machine, "teod.txt");
      break;
    case kMainMenuHelp:
      ShowDocument(machine, "helpd.txt");
      break;
    case kMainMenuRun:
      // After Esc nothing is run and the graphics screen stays open; the main loop simply shows
      // the main menu again.
      if (ShowRunMenu(machine, store.RunMenuPosition) == RunMenuExit::kChosen) {
        RunCommand(machine, store);
      }
      break;
    case kMainMenuAbout:
      ShowAboutBox(machine);
      break;
    case kMainMenuAbandon:
      break;
  }
}

int RunMainLoop(Machine& machine) {
  Store store;
  ShowTitleScreen(machine);
  // The abandon item dispatches to an empty case, and the condition then ends the loop.
  do {
    ShowMainMenu(machine, store.MainMenuPosition);
    DispatchMainMenuItem(machine, store);
  } while (store.MainMenuPosition != kMainMenuAbandon);
  CloseGraphicsScreen(machine);
  return 0;
}

}  // namespace

int RunProgram(Machine& machine) {
  // A ProgramExit thrown at any depth below unwinds to here, skipping the rest of the main loop,
  // and its code becomes the result.
  try {
    return RunMainLoop(machine);
  } catch (const ProgramExit& exit) {
    return exit.exit_code;
  }
}

}  // namespace fiab
