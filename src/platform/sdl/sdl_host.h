#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/sdl_tone.h"

namespace fiab {

// The windowed backend: one resizable window showing the console or the
// graphics screen, scaled to a 4:3 area; the keyboard as PC key codes; the
// speaker as a square wave. Waits sleep in SDL's event wait. Closing the
// window ends the program with exit code 0 (throws ProgramExit).
class SdlHost : public Host {
 public:
  SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  void Bind(const GraphicsDevice& graphics, const TextConsole& console) override;
  std::uint8_t ReadKey() override;
  bool KeyWaiting() override;
  void Delay(int duration_ms) override;
  void ToneOn(int frequency_hz) override;
  void ToneOff() override;
  int OpenScreen(GraphicsMode mode) override;
  void CloseScreen() override;

  // False when there is no display to open the window on (none reachable,
  // or only SDL's invisible drivers).
  bool has_display() const { return window_ != nullptr; }

 private:
  int StartDisplay();
  void StopDisplay();
  void HandleEvent(const SDL_Event& event);
  // Handles the events already waiting, then presents the picture if it changed.
  void HandleWaitingEvents();
  // Waits up to `timeout_ms` for an event, then handles it and those waiting.
  void HandleNextEvent(int timeout_ms);
  void PresentIfChanged();
  // Everything the window shows, into `state` (kept as a member to reuse its memory).
  void ShowingState(std::vector<std::uint8_t>& state) const;

  int display_code_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_px_ = 0;
  int texture_height_px_ = 0;
  const GraphicsDevice* graphics_ = nullptr;
  const TextConsole* console_ = nullptr;
  bool graphics_showing_ = false;
  // What the window shows, to skip presenting an unchanged picture; a resize
  // or an exposure clears it.
  std::vector<std::uint8_t> presented_;
  std::vector<std::uint8_t> showing_;
  std::deque<std::uint8_t> keys_;
  SdlTone tone_;
};

}  // namespace fiab
