/*
 * Saves what a finished run left in the host: its screen, console history, events and any graphics
 * picture.
 */
#include "platform/headless/run_outputs.h"

#include "platform/headless/picture_files.h"

namespace fiab {

std::vector<std::string> ConsoleLines(const HeadlessHost& host) {
  std::vector<std::string> lines = host.console_history();
  const std::vector<std::string> screen = host.ScreenRows();
  lines.insert(lines.end(), screen.begin(), screen.end());
  return lines;
}

bool WriteRunOutputs(const HeadlessHost& host, const std::filesystem::path& dir) {
  // The chain stops at the first failure, so later files are then not attempted.
  bool written = WriteTextFile(dir / "screen.txt", TextLines(host.ScreenRows())) &&
                 WriteTextFile(dir / "console.txt", TextLines(ConsoleLines(host))) &&
                 WriteTextFile(dir / "events.log", TextLines(host.events()));
  if (host.graphics_showing()) {
    written = written && WritePgm(dir / "graphics.pgm", host.graphics()) &&
              WritePng(dir / "graphics.png", host.graphics());
  } else {
    // The error code overload keeps a failed removal from throwing, and such a failure does not
    // change the result.
    std::error_code ignored;
    std::filesystem::remove(dir / "graphics.pgm", ignored);
    std::filesystem::remove(dir / "graphics.png", ignored);
  }
  return written;
}

}  // namespace fiab
