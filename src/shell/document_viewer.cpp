#include "shell/document_viewer.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/document_lines.h"
#include "platform/graphics_device.h"
#include "platform/graphics_screen.h"
#include "platform/machine.h"
#include "shell/menu_key.h"

namespace fiab {
namespace {

constexpr int kTextX_px = 5;
constexpr int kFirstLineY_px = 3;
constexpr int kLastLineTopY_px = 190;  // a page is full once y has passed it
constexpr int kFrameColour = 2;
constexpr int kTextColour = 3;
// Up goes back two pages' worth of lines from the last line read.
constexpr std::int16_t kStepBackLines = 42;
constexpr int kTabStop = 8;
constexpr int kWaitStep_ms = 10;

// The count of lines read is 16-bit; a document longer than that ends there,
// so paging stays consistent.
constexpr std::int16_t kMaxLinesRead = std::numeric_limits<std::int16_t>::max();

struct Viewer {
  Machine& machine;
  DocumentLines& document;
  std::int16_t lines_read = 0;

  GraphicsDevice& graphics() { return machine.graphics; }
  bool AtEnd() { return lines_read == kMaxLinesRead || document.AtEnd(); }
};

// Tabs become blanks up to the next multiple of eight characters.
std::string ExpandTabs(const std::string& line) {
  std::string shown;
  for (char c : line) {
    if (c == '\t') {
      shown.append(kTabStop - shown.size() % kTabStop, ' ');
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

void ClearInsideFrame(GraphicsDevice& graphics) {
  graphics.SetViewport(1, 1, 318, 198, Clip::kOn);
  graphics.ClearViewport();
  SetMediumScreenWindow(graphics);
}

// Draws lines from the top until the page is full or the document ends.
void FillPage(Viewer& viewer) {
  GraphicsDevice& graphics = viewer.graphics();
  const int line_height_px = graphics.TextHeight(" ");
  int y_px = kFirstLineY_px;
  do {
    const std::string line = viewer.document.ReadLine();
    ++viewer.lines_read;
    graphics.OutTextXY(kTextX_px, y_px, ExpandTabs(line));
    y_px += line_height_px;
  } while (y_px <= kLastLineTopY_px && !viewer.AtEnd());
}

void TurnPage(Viewer& viewer) {
  ClearInsideFrame(viewer.graphics());
  FillPage(viewer);
}

void StepBack(Viewer& viewer) {
  viewer.lines_read = static_cast<std::int16_t>(viewer.lines_read - kStepBackLines);
  viewer.document.Rewind();
  for (int i = 0; i < viewer.lines_read; ++i) viewer.document.ReadLine();
  TurnPage(viewer);
}

// Pages until Esc, then clears inside the frame.
void BrowsePages(Viewer& viewer) {
  FillPage(viewer);
  for (;;) {
    switch (ReadMenuKey(viewer.machine.console)) {
      case MenuCommand::kEscape:
        ClearInsideFrame(viewer.graphics());
        return;
      case MenuCommand::kUp:
        if (viewer.lines_read >= kStepBackLines) StepBack(viewer);
        break;
      case MenuCommand::kDown:
        if (!viewer.AtEnd()) TurnPage(viewer);
        break;
      case MenuCommand::kEnter:
      case MenuCommand::kLeft:
      case MenuCommand::kRight:
        break;
    }
  }
}

// A document with nothing to show: what the screen holds stays until Esc,
// then the whole screen is cleared.
void WaitForEscapeAndClear(Machine& machine) {
  machine.graphics.SetTextStyle(Font::kBitmap, TextDirection::kHorizontal, 1);
  machine.graphics.SetTextJustify(HorizontalJustify::kCentre, VerticalJustify::kMiddle);
  do {
    machine.console.Wait(kWaitStep_ms);
  } while (ReadMenuKey(machine.console) != MenuCommand::kEscape);
  machine.graphics.ClearViewport();
}

void WriteOpenFailure(GraphicsDevice& graphics, std::string_view file_name) {
  graphics.SetTextJustify(HorizontalJustify::kCentre, VerticalJustify::kMiddle);
  graphics.OutTextXY(160, 92, "Documentul " + std::string(file_name) + " nu poate fi deschis");
  graphics.SetColour(kFrameColour);
  graphics.OutTextXY(160, 108, "Apasati ESC");
  graphics.SetColour(kTextColour);
}

}  // namespace

void ShowDocument(Machine& machine, std::string_view file_name) {
  GraphicsDevice& graphics = machine.graphics;
  graphics.SetTextJustify(HorizontalJustify::kLeft, VerticalJustify::kTop);
  graphics.ClearViewport();
  graphics.SetColour(kFrameColour);
  graphics.Rectangle(0, 0, 319, 199);
  graphics.SetColour(kTextColour);
  graphics.SetTextStyle(Font::kSmallStroked, TextDirection::kHorizontal, 4);

  std::optional<DocumentLines> document = machine.folder.OpenDocument(std::string(file_name));
  if (!document) {
    WriteOpenFailure(graphics, file_name);
    WaitForEscapeAndClear(machine);
    return;
  }
  if (document->AtEnd()) {
    WaitForEscapeAndClear(machine);
    return;
  }
  Viewer viewer{machine, *document};
  BrowsePages(viewer);
  graphics.SetTextJustify(HorizontalJustify::kCentre, VerticalJustify::kMiddle);
}

}  // namespace fiab
