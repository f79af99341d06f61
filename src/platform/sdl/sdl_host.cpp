#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <utility>

#include "platform/graphics_device.h"
#include "platform/graphics_screen.h"
#include "platform/program_exit.h"
#include "platform/sdl/screen_image.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/text_console.h"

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

// The largest 4:3 rectangle centred in the window's drawing area.
SDL_Rect LetterboxOf(int output_width_px, int output_height_px) {
  int width_px = output_width_px;
  int height_px = output_width_px * 3 / 4;
  if (height_px > output_height_px) {
    height_px = output_height_px;
    width_px = output_height_px * 4 / 3;
  }
  return {(output_width_px - width_px) / 2, (output_height_px - height_px) / 2, width_px,
          height_px};
}

}  // namespace

SdlHost::SdlHost() { display_code_ = StartDisplay(); }

SdlHost::~SdlHost() { StopDisplay(); }

int SdlHost::StartDisplay() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kGraphicsNoAdapter;
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return kGraphicsNoAdapter;
  }
  // Square pixels from a 320-wide picture: nearest neighbour, never blurred.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A picture this small scales fast enough in software, and leaving OpenGL
  // unloaded keeps the program near 15 MB resident instead of over 100 MB.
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
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SDL_StartTextInput();
  return kGraphicsOk;
}

void SdlHost::StopDisplay() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlHost::Bind(const GraphicsDevice& graphics, const TextConsole& console) {
  graphics_ = &graphics;
  console_ = &console;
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
      codes = CodesOfKeyPress(event.key);
      break;
    case SDL_TEXTINPUT:
      codes = CodesOfTypedText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        presented_.clear();
      }
      break;
    default:
      break;
  }
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

void SdlHost::ShowingState(std::vector<std::uint8_t>& state) const {
  assert(graphics_ != nullptr && console_ != nullptr);
  state.clear();
  if (graphics_showing_) {
    const Framebuffer& picture = graphics_->framebuffer();
    state = {1, static_cast<std::uint8_t>(graphics_->mode()),
             static_cast<std::uint8_t>(graphics_->background_shade())};
    state.insert(state.end(), picture.pixels.begin(), picture.pixels.end());
  } else {
    state = {0, static_cast<std::uint8_t>(console_->CursorColumn()),
             static_cast<std::uint8_t>(console_->CursorRow())};
    for (int row = 1; row <= TextConsole::kRows; ++row) {
      for (int column = 1; column <= TextConsole::kColumns; ++column) {
        state.push_back(static_cast<std::uint8_t>(console_->CharAt(column, row)));
      }
    }
  }
}

void SdlHost::PresentIfChanged() {
  if (!has_display()) return;
  ShowingState(showing_);
  if (showing_ == presented_) return;
  std::swap(showing_, presented_);

  const ScreenImage image = graphics_showing_ ? GraphicsImage(*graphics_) : ConsoleImage(*console_);
  if (texture_ == nullptr || texture_width_px_ != image.width_px ||
      texture_height_px_ != image.height_px) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 image.width_px, image.height_px);
    texture_width_px_ = image.width_px;
    texture_height_px_ = image.height_px;
  }
  if (texture_ == nullptr) return;  // out of video memory: keep the old picture
  SDL_UpdateTexture(texture_, nullptr, image.argb.data(),
                    image.width_px * static_cast<int>(sizeof(std::uint32_t)));
  int output_width_px = 0;
  int output_height_px = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width_px, &output_height_px);
  const SDL_Rect area = LetterboxOf(output_width_px, output_height_px);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

}  // namespace fiab
