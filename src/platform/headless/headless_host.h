#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/host.h"
#include "platform/screen_snapshot.h"

namespace fiab {

// Thrown when the program asks for a key (ReadKey, KeyWaiting) and the key
// script has none left: the scripted run ends there.
struct ScriptEnded {};

// Whether opening a graphics screen works, or fails to test the failure path.
enum class ScreenOpening { kWorks, kFails };

struct HeadlessOptions {
  ScreenOpening screen_opening = ScreenOpening::kWorks;
  // When set, a frame of what is showing is written to frames_dir/NNNN.txt
  // or .png before each key code is read, whenever the picture changed.
  std::filesystem::path frames_dir;
};

// The device code a failing screen opening reports.
inline constexpr int kHeadlessOpenFailure = kGraphicsNoAdapter;

// The backend of scripted runs: keys from a script, a virtual clock (waits
// take no time), no speaker, no window. Everything the program does to the
// machine is logged as events in the runner's words ("open 320x200",
// "sound 1000", "delay 500", "key 13", ...).
class HeadlessHost : public Host {
 public:
  HeadlessHost(std::vector<std::uint8_t> keys, HeadlessOptions options);

  std::uint8_t ReadKey() override;
  bool KeyWaiting() override;
  void Delay(int duration_ms) override;
  void ToneOn(int frequency_hz) override;
  void ToneOff() override;
  int OpenScreen(GraphicsMode mode) override;
  void CloseScreen() override;
  void ConsoleRowLeft(std::string_view row) override;
  void ConsoleCleared() override;

  // The runner adds how the run ended ("exit 0", "script-end").
  void LogEvent(std::string event);

  const std::vector<std::string>& events() const { return events_; }
  // Rows that left the console screen, a "\f" line after each clear.
  const std::vector<std::string>& console_history() const { return console_history_; }
  // The 25 console rows as they stand, trailing blanks removed.
  std::vector<std::string> ScreenRows() const;
  std::size_t KeysLeft() const { return keys_.size() - next_key_; }
  bool graphics_showing() const { return graphics_showing_; }
  // The runner writes the picture of the screen the program drew on.
  using Host::graphics;

 private:
  void WriteFrameIfChanged();

  std::vector<std::uint8_t> keys_;
  std::size_t next_key_ = 0;
  HeadlessOptions options_;
  bool graphics_showing_ = false;
  std::vector<std::string> events_;
  std::vector<std::string> console_history_;
  // What the last frame written showed, to skip unchanged ones, the
  // snapshot taken to compare with it, and how many frames so far.
  ScreenSnapshot last_frame_;
  ScreenSnapshot showing_;
  int frames_written_ = 0;
};

}  // namespace fiab
