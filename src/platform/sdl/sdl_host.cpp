#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <utility>

#include "platform/graphics_device.h"
#include "platform/graphics_screen.h"
#include "platform/program_exit.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/text_console.h"
#include "platform/window_scaling.h"

namespace fiab {
namespace {

constexpr int kWindowWidth_px = 960;
constexpr int kWindowHeight_px = 720;
constexpr int kWindowClosedExitCode = 0;
// SDL's event wait without a time limit.
constexpr int kForever_ms = -1;

// SDL falls back to these drivers when no display is reachable; they start
// without error and show nothing, so for this program they mean "no screen".
bool IsInvisibleDriver(const char* driver) {
  const std::string_view name = driver == nullptr ? "" : driver;
  return name.empty() || name == "offscreen" || name == "dummy";
}

// The pixel format of the window's surface: textures of the same format are
// copied and scaled without a conversion.
Uint32 TextureFormatOf(SDL_Window* window) {
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format;
}

SDL_Rect SdlRectOf(const PixelRect& rect) {
  return {rect.x_px, rect.y_px, rect.width_px, rect.height_px};
}

}  // namespace

SdlHost::SdlHost(ShadeSet shades) : shades_(shades) { display_code_ = StartDisplay(); }

SdlHost::~SdlHost() { StopDisplay(); }

int SdlHost::StartDisplay() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kGraphicsNoAdapter;
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return kGraphicsNoAdapter;
  }
  // A picture this small scales fast enough in software, and leaving OpenGL
  // unloaded keeps the program under 20 MB resident instead of over 100 MB.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("Fiabilitate", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWindowWidth_px, kWindowHeight_px,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    StopDisplay();
    return kGraphicsDeviceFailed;
  }
  texture_format_ = TextureFormatOf(window_);
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SDL_StartTextInput();
  return kGraphicsOk;
}

void SdlHost::StopDisplay() {
  picture_texture_.Release();
  whole_texture_.Release();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  renderer_ = nullptr;
  window_ = nullptr;
}

std::uint8_t SdlHost::ReadKey() {
  assert(has_display());  // the program reads keys only once a screen opened
  HandleWaitingEvents();
  while (keys_.empty()) HandleNextEvent(kForever_ms);
  const std::uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

bool SdlHost::KeyWaiting() {
  HandleWaitingEvents();
  return !keys_.empty();
}

void SdlHost::Delay(int duration_ms) {
  if (!has_display()) {
    SDL_Delay(static_cast<Uint32>(std::max(duration_ms, 0)));
    return;
  }
  // Events keep being handled while the time runs, so the window stays live.
  const Uint64 deadline_ms = SDL_GetTicks64() + static_cast<Uint64>(std::max(duration_ms, 0));
  HandleWaitingEvents();
  for (Uint64 now_ms = SDL_GetTicks64(); now_ms < deadline_ms; now_ms = SDL_GetTicks64()) {
    HandleNextEvent(static_cast<int>(deadline_ms - now_ms));
  }
}

void SdlHost::ToneOn(int frequency_hz) { tone_.On(frequency_hz); }

void SdlHost::ToneOff() { tone_.Off(); }

int SdlHost::OpenScreen(GraphicsMode /*mode*/) {
  // The window shows whatever geometry the device was reset to.
  if (display_code_ != kGraphicsOk) return display_code_;
  graphics_showing_ = true;
  return kGraphicsOk;
}

void SdlHost::CloseScreen() { graphics_showing_ = false; }

void SdlHost::HandleWaitingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  PresentIfChanged();
}

void SdlHost::HandleNextEvent(int timeout_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms) != 0) HandleEvent(event);
  HandleWaitingEvents();
}

void SdlHost::HandleEvent(const SDL_Event& event) {
  std::vector<std::uint8_t> codes;
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{kWindowClosedExitCode};
    case SDL_KEYDOWN:
      // A held F11 repeats; only the press itself toggles.
      if (WindowCommandOf(event.key) == WindowCommand::kToggleFullScreen && event.key.repeat == 0) {
        ToggleFullScreen();
      }
      codes = CodesOfKeyPress(event.key);
      break;
    case SDL_TEXTINPUT:
      codes = CodesOfTypedText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        repaint_needed_ = true;
      }
      break;
    default:
      break;
  }
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

void SdlHost::ToggleFullScreen() {
  const bool full_screen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full_screen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaint_needed_ = true;
}

void SdlHost::PresentIfChanged() {
  if (!has_display()) return;
  TakeSnapshot(graphics(), console(), graphics_showing_ ? Showing::kGraphics : Showing::kConsole,
               CursorCapture::kShown, showing_);
  if (!repaint_needed_ && showing_ == presented_) return;
  std::swap(showing_, presented_);
  repaint_needed_ = false;
  PaintPicture(presented_, shades_, picture_);
  if (!UploadPicture()) return;  // out of video memory: keep the old picture

  int output_width_px = 0;
  int output_height_px = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width_px, &output_height_px);
  if (output_width_px <= 0 || output_height_px <= 0) return;  // a minimised window
  const SharpScaling scaling =
      SharpScalingOf(picture_.width_px, picture_.height_px, output_width_px, output_height_px);
  // Whole factors first, nearest neighbour; then the rest, smoothly.
  SDL_Texture* shown = picture_texture_.texture;
  if (whole_texture_.Ensure(renderer_, texture_format_, SDL_TEXTUREACCESS_TARGET,
                            SDL_ScaleModeLinear, scaling.whole_width_px, scaling.whole_height_px) &&
      SDL_SetRenderTarget(renderer_, whole_texture_.texture) == 0) {
    SDL_RenderCopy(renderer_, picture_texture_.texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    shown = whole_texture_.texture;
  }
  const SDL_Rect area = SdlRectOf(scaling.shown);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

bool SdlHost::UploadPicture() {
  if (!picture_texture_.Ensure(renderer_, texture_format_, SDL_TEXTUREACCESS_STREAMING,
                               SDL_ScaleModeNearest, picture_.width_px, picture_.height_px)) {
    return false;
  }
  void* pixels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(picture_texture_.texture, nullptr, &pixels, &pitch_bytes) != 0) return false;
  constexpr int kRgbBytes = 3;
  const int converted = SDL_ConvertPixels(
      picture_.width_px, picture_.height_px, SDL_PIXELFORMAT_RGB24, picture_.pixels.data(),
      picture_.width_px * kRgbBytes, texture_format_, pixels, pitch_bytes);
  SDL_UnlockTexture(picture_texture_.texture);
  return converted == 0;
}

bool SdlHost::SizedTexture::Ensure(SDL_Renderer* renderer, Uint32 format, int access,
                                   SDL_ScaleMode scale_mode, int width, int height) {
  if (texture != nullptr && width_px == width && height_px == height) return true;
  Release();
  texture = SDL_CreateTexture(renderer, format, access, width, height);
  if (texture == nullptr) return false;
  // Opaque copies: no blending, which also keeps SDL on its fast scaling path.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, scale_mode);
  width_px = width;
  height_px = height;
  return true;
}

void SdlHost::SizedTexture::Release() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
  width_px = 0;
  height_px = 0;
}

}  // namespace fiab
