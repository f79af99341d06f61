#pragma once

#include <cassert>
#include <cstdint>
#include <string_view>

#include "platform/graphics_mode.h"

namespace fiab {

class GraphicsDevice;
class TextConsole;

// The one seam between the program and the machine it runs on. A backend
// (the SDL window or the headless runner) implements it. Whenever the program
// waits (ReadKey, KeyWaiting, Delay) the backend presents the current picture:
// the graphics screen while one is open, the text console otherwise.
class Host {
 public:
  virtual ~Host() = default;

  // Called once by Machine so the backend can present what the program drew.
  void Bind(const GraphicsDevice& graphics, const TextConsole& console) {
    graphics_ = &graphics;
    console_ = &console;
  }

  // Blocks until a key code is available and returns it.
  virtual std::uint8_t ReadKey() = 0;
  // True when ReadKey would return at once.
  virtual bool KeyWaiting() = 0;
  // Returns once a key is waiting, leaving it for ReadKey: where the program
  // waits for any key. This tests for a key every 10 ms; a backend that can
  // sleep until a key comes does so instead.
  virtual void WaitUntilKeyWaiting() {
    while (!KeyWaiting()) Delay(kKeyPollInterval_ms);
  }
  virtual void Delay(int duration_ms) = 0;
  virtual void ToneOn(int frequency_hz) = 0;
  virtual void ToneOff() = 0;

  // Switches the display to a graphics screen of that mode; 0 on success,
  // otherwise a negative device code (see graphics_screen.h).
  virtual int OpenScreen(GraphicsMode mode) = 0;
  // Back to the text console.
  virtual void CloseScreen() = 0;

  // The console tells its host about every row that leaves the screen
  // (scrolled off the top or wiped by a clear), so a backend can keep a
  // history. Most backends ignore it.
  virtual void ConsoleRowLeft(std::string_view /*row*/) {}
  virtual void ConsoleCleared() {}

 protected:
  // The program's graphics screen and console, once Machine bound them.
  const GraphicsDevice& graphics() const {
    assert(graphics_ != nullptr);
    return *graphics_;
  }
  const TextConsole& console() const {
    assert(console_ != nullptr);
    return *console_;
  }

 private:
  static constexpr int kKeyPollInterval_ms = 10;

  const GraphicsDevice* graphics_ = nullptr;
  const TextConsole* console_ = nullptr;
};

}  // namespace fiab
