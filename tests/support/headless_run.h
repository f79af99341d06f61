#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raster/framebuffer.h"
#include "platform/graphics_mode.h"

namespace fiab::testing {

// Key-script prefixes that walk the menus from the title screen.
// Title: any key; the main menu opens on "HELP".
inline constexpr std::string_view kPastTitle = " ";
// From the main menu on "HELP" into the run menu on "Incarca".
inline constexpr std::string_view kOpenRunMenu = "<down><enter>";
// Whole walks from the start of the program.
inline constexpr std::string_view kToLoad = " <down><enter><enter>";
inline constexpr std::string_view kToSave = " <down><enter><down><enter>";
inline constexpr std::string_view kToEnter = " <down><enter><down><down><enter>";

struct ScriptOptions {
  bool fail_open = false;  // every graphics screen fails to open
};

// What one run of the whole program through the headless backend left.
struct ScriptRun {
  int exit_code = -1;                   // the program's, or 3 when the script ran out
  std::vector<std::string> screen;      // the 25 console rows, trailing blanks removed
  std::vector<std::string> console;     // console history, as console.txt
  std::vector<std::string> events;      // as events.log, one event a line
  std::optional<Framebuffer> graphics;  // the graphics screen, when one is open at the end
  GraphicsMode mode = GraphicsMode::kMedium320x200;
  int background_shade = 0;

  // Row 1..25 of the screen.
  const std::string& Row(int row) const { return screen.at(static_cast<std::size_t>(row - 1)); }
  // Events with the given first word ("sound", "key", ...), in order.
  std::vector<std::string> EventsNamed(std::string_view word) const;
  // The console history and the screen joined, one row a line.
  std::string ConsoleText() const;
};

// Runs the program in-process on the headless backend, on the folder
// `work_dir` (created if missing), with the key script of the headless
// runner (`<enter>`, `<down>`, `<code 26>`, ...).
ScriptRun RunScript(std::string_view key_script, const std::filesystem::path& work_dir,
                    ScriptOptions options = {});

// The events among `events` whose first word is `word`, in order.
std::vector<std::string> EventsWithFirstWord(const std::vector<std::string>& events,
                                             std::string_view word);

// A fresh, empty directory for one test, under the build tree (in a folder
// of the running test's own name).
std::filesystem::path ScratchDir(std::string_view name);

}  // namespace fiab::testing
