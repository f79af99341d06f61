/*
 * Plays a list of key codes into the program in place of a keyboard and logs keys, delays, tones
 * and screen changes as lines of text. Reading a key drives the run: it saves a frame if the
 * picture changed, then hands out the next code, and throws ScriptEnded when none is left. Opening
 * and closing a screen sets the flag that decides whether a frame is taken from the graphics
 * screen or the console. The host must be bound to both before frames or screen rows are asked
 * for.
 */
#include "platform/headless/headless_host.h"

#include <cassert>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/graphics_device.h"
#include "platform/headless/picture_files.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

// "ab  " has its last non-blank at 1 and keeps two characters; a row of blanks alone finds none
// and becomes an empty string.
std::string WithoutTrailingBlanks(std::string_view row) {
  const std::size_t last = row.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{} : row.substr(0, last + 1));
}

std::string ModeText(GraphicsMode mode) {
  return mode == GraphicsMode::kMedium320x200 ? "320x200" : "640x200";
}

// Four-digit frame numbers from 0001, as the frames folder lists them in order.
std::filesystem::path FramePath(const std::filesystem::path& dir, int number,
                                std::string_view extension) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", number);
  return dir / (std::string(name) + std::string(extension));
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<std::uint8_t> keys, HeadlessOptions options)
    : keys_(std::move(keys)), options_(std::move(options)) {}

std::uint8_t HeadlessHost::ReadKey() {
  // Tested before the frame is written, so what shows when the script runs out gets no frame here.
  if (KeysLeft() == 0) throw ScriptEnded{};
  if (!options_.frames_dir.empty()) WriteFrameIfChanged();
  const std::uint8_t code = keys_[next_key_++];
  LogEvent("key " + std::to_string(code));
  return code;
}

bool HeadlessHost::KeyWaiting() {
  // In a script a key is always either waiting or never coming: no keys left
  // means the program would wait forever, so the run ends here.
  if (KeysLeft() == 0) throw ScriptEnded{};
  return true;
}

void HeadlessHost::Delay(int duration_ms) { LogEvent("delay " + std::to_string(duration_ms)); }

void HeadlessHost::ToneOn(int frequency_hz) { LogEvent("sound " + std::to_string(frequency_hz)); }

void HeadlessHost::ToneOff() { LogEvent("nosound"); }

int HeadlessHost::OpenScreen(GraphicsMode mode) {
  // A failed opening leaves graphics_showing_ as it was.
  if (options_.screen_opening == ScreenOpening::kFails) {
    LogEvent("open-failed " + std::to_string(kHeadlessOpenFailure));
    return kHeadlessOpenFailure;
  }
  LogEvent("open " + ModeText(mode));
  graphics_showing_ = true;
  return 0;
}

void HeadlessHost::CloseScreen() {
  LogEvent("close");
  graphics_showing_ = false;
}

void HeadlessHost::ConsoleRowLeft(std::string_view row) {
  console_history_.push_back(WithoutTrailingBlanks(row));
}

void HeadlessHost::ConsoleCleared() { console_history_.emplace_back("\f"); }

void HeadlessHost::LogEvent(std::string event) { events_.push_back(std::move(event)); }

std::vector<std::string> HeadlessHost::ScreenRows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= TextConsole::kRows; ++row) rows.push_back(console().RowText(row));
  return rows;
}

void HeadlessHost::WriteFrameIfChanged() {
  // The text frames hold the rows only, so a cursor that moved alone is no new frame.
  TakeSnapshot(graphics(), console(), graphics_showing_ ? Showing::kGraphics : Showing::kConsole,
               CursorCapture::kLeftOut, showing_);
  // The first frame is written without comparing, as last_frame_ holds no real picture yet.
  if (frames_written_ > 0 && showing_ == last_frame_) return;
  // The new snapshot becomes the one to compare with, and the next call reuses the old one.
  std::swap(showing_, last_frame_);
  ++frames_written_;
  const bool written =
      graphics_showing_
          ? WritePng(FramePath(options_.frames_dir, frames_written_, ".png"), graphics())
          : WriteTextFile(FramePath(options_.frames_dir, frames_written_, ".txt"),
                          TextLines(ScreenRows()));
  if (!written) throw std::runtime_error("cannot write a frame in " + options_.frames_dir.string());
}

}  // namespace fiab
