#include "platform/graphics_screen.h"

#include <array>
#include <string_view>

#include "platform/machine.h"
#include "platform/program_exit.h"

namespace fiab {
namespace {

struct DeviceText {
  int code;
  std::string_view text;
};

// One row per device result code: the code and what the user reads after "EROARE : ".
constexpr std::array<DeviceText, 3> kDeviceTexts{{
    {kGraphicsNoAdapter, "Nu exista adaptor grafic"},
    {kGraphicsModeUnavailable, "Modul grafic cerut nu este disponibil"},
    {kGraphicsDeviceFailed, "Ecranul grafic nu poate fi pornit"},
}};

constexpr int kFailureTone_hz = 1000;
constexpr int kFailureTone_ms = 500;
constexpr int kNoScreenExitCode = 1;

// Opens the mode and draws the outer frame, whose right edge stands one
// column short of the last; a screen that does not open ends the program.
void OpenFramedScreen(Machine& machine, GraphicsMode mode) {
  const int code = OpenGraphicsScreen(machine, mode);
  if (code != kGraphicsOk) {
    machine.console.Beep(kFailureTone_hz, kFailureTone_ms);
    machine.console.Write("EROARE : " + GraphicsErrorText(code));
    machine.console.EndLine();
    throw ProgramExit{kNoScreenExitCode};
  }
  GraphicsDevice& graphics = machine.graphics;
  graphics.Rectangle(0, 0, graphics.MaxX() - 1, graphics.MaxY());
}

// The 320x200 screen's last column and row.
constexpr int kMediumScreenRight_px = 319;
constexpr int kMediumScreenBottom_px = 199;

}  // namespace

std::string GraphicsErrorText(int code) {
  for (const DeviceText& row : kDeviceTexts) {
    if (row.code == code) return std::string(row.text);
  }
  return "Eroare grafica necunoscuta (cod " + std::to_string(code) + ")";
}

int OpenGraphicsScreen(Machine& machine, GraphicsMode mode) {
  const int code = machine.host.OpenScreen(mode);
  if (code == kGraphicsOk) machine.graphics.Reset(mode);
  return code;
}

void CloseGraphicsScreen(Machine& machine) { machine.host.CloseScreen(); }

void OpenMediumResScreen(Machine& machine) {
  OpenFramedScreen(machine, GraphicsMode::kMedium320x200);
}

void OpenHighResScreen(Machine& machine) { OpenFramedScreen(machine, GraphicsMode::kHigh640x200); }

void SetMediumScreenWindow(GraphicsDevice& graphics) {
  graphics.SetViewport(0, 0, kMediumScreenRight_px, kMediumScreenBottom_px, Clip::kOn);
}

}  // namespace fiab
