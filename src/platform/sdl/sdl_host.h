#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/host.h"
#include "platform/palette.h"
#include "platform/screen_picture.h"
#include "platform/screen_snapshot.h"
#include "platform/sdl/sdl_tone.h"

namespace fiab {

// The windowed backend: one resizable window showing the console or the
// graphics screen in the given shades, scaled sharp-bilinear to a 4:3 area;
// F11 and Alt+Enter toggle full screen; the keyboard as PC key codes; the
// speaker as a square wave. Waits sleep in SDL's event wait. Closing the
// window ends the program with exit code 0 (throws ProgramExit).
class SdlHost : public Host {
 public:
  explicit SdlHost(ShadeSet shades);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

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
  // The painted picture into its texture; false when SDL refused.
  bool UploadPicture();
  void ToggleFullScreen();

  // A texture kept while its size stays the same.
  struct SizedTexture {
    SDL_Texture* texture = nullptr;
    int width_px = 0;
    int height_px = 0;
    bool Ensure(SDL_Renderer* renderer, Uint32 format, int access, SDL_ScaleMode scale_mode,
                int width, int height);
    void Release();
  };

  int display_code_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Uint32 texture_format_ = SDL_PIXELFORMAT_ARGB8888;
  // The picture one pixel a pixel, and enlarged by whole factors.
  SizedTexture picture_texture_;
  SizedTexture whole_texture_;
  ShadeSet shades_;
  bool graphics_showing_ = false;
  // What the window shows, to skip presenting an unchanged picture, and the
  // snapshot taken to compare with it; a resize or an exposure asks for a
  // repaint all the same. The painted picture keeps its memory between frames.
  ScreenSnapshot presented_;
  ScreenSnapshot showing_;
  bool repaint_needed_ = true;
  RgbPicture picture_;
  std::deque<std::uint8_t> keys_;
  SdlTone tone_;
};

}  // namespace fiab
