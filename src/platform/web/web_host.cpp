#include "platform/web/web_host.h"

#include <emscripten.h>

#include <cassert>
#include <string>
#include <string_view>
#include <utility>

#include "platform/graphics_screen.h"
#include "platform/text_console.h"
#include "platform/web/browser_keys.h"

namespace fiab {
namespace {

// The page's key handler calls in here; there is one host per page.
WebHost* page_host = nullptr;

// The key name the page writes before it calls fiab_web_key_down.
char key_name_buffer[64];

constexpr std::string_view kClosingText = "Programul s-a incheiat";
constexpr int kClosingRow = 12;

// Suspends the program until the page receives a key (no time limit).
EM_ASYNC_JS(void, WaitForPageKey, (), { await Module.fiabPage.keyPressed(); });

EM_JS(void, ShowOnCanvas, (const std::uint8_t* rgba, int width_px, int height_px), {
  Module.fiabPage.show(HEAPU8.subarray(rgba, rgba + width_px * height_px * 4), width_px, height_px);
});

EM_JS(void, PageToneOn, (int frequency_hz), { Module.fiabPage.toneOn(frequency_hz); });
EM_JS(void, PageToneOff, (), { Module.fiabPage.toneOff(); });
EM_JS(void, TellPageProgramEnded, (), { Module.fiabPage.programEnded(); });

}  // namespace

WebHost::WebHost() {
  assert(page_host == nullptr);
  page_host = this;
}

WebHost::~WebHost() { page_host = nullptr; }

std::uint8_t WebHost::ReadKey() {
  PresentIfChanged();
  while (keys_.empty()) {
    waiting_for_key_ = true;
    WaitForPageKey();
  }
  waiting_for_key_ = false;
  const std::uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

bool WebHost::KeyWaiting() {
  PresentIfChanged();
  waiting_for_key_ = keys_.empty();
  return !keys_.empty();
}

void WebHost::WaitUntilKeyWaiting() {
  PresentIfChanged();
  while (keys_.empty()) {
    waiting_for_key_ = true;
    waiting_for_any_key_ = true;
    WaitForPageKey();
  }
  waiting_for_key_ = false;
  waiting_for_any_key_ = false;
}

void WebHost::Delay(int duration_ms) {
  // A wait that follows a key check is still a wait for a key, unless the
  // picture changed in between.
  if (PresentIfChanged()) waiting_for_key_ = false;
  // A real wait: the browser runs its events and paints meanwhile; keys
  // pressed now are queued for the next read.
  emscripten_sleep(static_cast<unsigned>(duration_ms > 0 ? duration_ms : 0));
}

void WebHost::ToneOn(int frequency_hz) {
  waiting_for_key_ = false;
  PageToneOn(frequency_hz);
}

void WebHost::ToneOff() {
  waiting_for_key_ = false;
  PageToneOff();
}

int WebHost::OpenScreen(GraphicsMode /*mode*/) {
  // The canvas takes whatever geometry the device was reset to.
  waiting_for_key_ = false;
  showing_ = Showing::kGraphics;
  return kGraphicsOk;
}

void WebHost::CloseScreen() {
  waiting_for_key_ = false;
  showing_ = Showing::kConsole;
}

bool WebHost::KeyPressed(const std::vector<std::uint8_t>& codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
  return !codes.empty();
}

void WebHost::ShowProgramEnded(TextConsole& console) {
  PageToneOff();
  showing_ = Showing::kConsole;
  console.ClearScreen();
  const int column = (TextConsole::kColumns - static_cast<int>(kClosingText.size())) / 2 + 1;
  console.MoveCursor(column, kClosingRow);
  console.Write(kClosingText);
  PresentIfChanged();
  TellPageProgramEnded();
}

bool WebHost::PresentIfChanged() {
  TakeSnapshot(graphics(), console(), showing_, CursorCapture::kShown, current_);
  if (presented_any_ && current_ == presented_) return false;
  std::swap(current_, presented_);
  presented_any_ = true;
  PaintPicture(presented_, ShadeSet::kReadable, picture_);
  rgba_.clear();
  rgba_.reserve(picture_.pixels.size() * 4);
  for (const Rgb& pixel : picture_.pixels)
    rgba_.insert(rgba_.end(), {pixel.r, pixel.g, pixel.b, 255});
  ShowOnCanvas(rgba_.data(), picture_.width_px, picture_.height_px);
  return true;
}

}  // namespace fiab

// Called by the page for every key press, while the program runs or waits.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* fiab_web_key_name_buffer() { return fiab::key_name_buffer; }

// The key's name is in the buffer; `modifiers` is 0 none, 1 Ctrl, 2 Alt, 3 both.
// Returns 1 when the key was taken for the program.
EMSCRIPTEN_KEEPALIVE int fiab_web_key_down(int modifiers) {
  if (fiab::page_host == nullptr || modifiers < 0 || modifiers > 3) return 0;
  const fiab::BrowserKeyPress press{fiab::key_name_buffer,
                                    static_cast<fiab::HeldModifiers>(modifiers)};
  return fiab::page_host->KeyPressed(fiab::CodesOfBrowserKey(press)) ? 1 : 0;
}

// 1 while the program waits for a key and none is queued.
EMSCRIPTEN_KEEPALIVE int fiab_web_idle_for_key() {
  return fiab::page_host != nullptr && fiab::page_host->IdleForKey() ? 1 : 0;
}

// 1 while the program waits for any key at all.
EMSCRIPTEN_KEEPALIVE int fiab_web_waiting_for_any_key() {
  return fiab::page_host != nullptr && fiab::page_host->WaitingForAnyKey() ? 1 : 0;
}

}  // extern "C"
