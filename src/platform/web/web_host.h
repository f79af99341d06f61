#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/host.h"
#include "platform/screen_picture.h"
#include "platform/screen_snapshot.h"

namespace fiab {

// The browser backend: the picture in the page's <canvas id="screen"> at its
// own size (the page scales it to 4:3), keys from the page's keyboard events,
// the tone through Web Audio, the waits as real waits that hand the browser
// back its thread (Asyncify). One page has one host.
class WebHost : public Host {
 public:
  WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost() override;

  std::uint8_t ReadKey() override;
  bool KeyWaiting() override;
  // Sleeps until the page receives a key: no wake-ups meanwhile.
  void WaitUntilKeyWaiting() override;
  void Delay(int duration_ms) override;
  void ToneOn(int frequency_hz) override;
  void ToneOff() override;
  int OpenScreen(GraphicsMode mode) override;
  void CloseScreen() override;

  // Queues the codes of a key the page received; false when the key types
  // nothing the program knows (the page then leaves it to the browser).
  bool KeyPressed(const std::vector<std::uint8_t>& codes);
  // True while the program waits for a key and none is queued: it reads a
  // key, or it found none waiting and since then has only waited, with no
  // change to the picture or the tone.
  bool IdleForKey() const { return waiting_for_key_ && keys_.empty(); }
  // True while the program waits for any key at all (a tap on the picture
  // then serves as one).
  bool WaitingForAnyKey() const { return waiting_for_any_key_ && keys_.empty(); }

  // Shows the closing screen on the console once the program has ended.
  void ShowProgramEnded(TextConsole& console);

 private:
  // What every wait does first: show the picture if it changed; true when
  // it did.
  bool PresentIfChanged();

  Showing showing_ = Showing::kConsole;
  bool waiting_for_key_ = false;
  bool waiting_for_any_key_ = false;
  std::deque<std::uint8_t> keys_;
  // What the canvas shows, to skip painting an unchanged picture.
  ScreenSnapshot presented_;
  ScreenSnapshot current_;
  bool presented_any_ = false;
  RgbPicture picture_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace fiab
