#pragma once

#include <SDL.h>

#include <atomic>

namespace fiab {

// The speaker: a square wave of the asked pitch through SDL audio, started
// at the first tone. Without an audio device every tone is silence: the
// terminal gets one line saying so, and nothing from the sound library.
class SdlTone {
 public:
  SdlTone() = default;
  SdlTone(const SdlTone&) = delete;
  SdlTone& operator=(const SdlTone&) = delete;
  ~SdlTone();

  void On(int frequency_hz);
  void Off();

 private:
  static void FillBuffer(void* self, Uint8* stream, int length_bytes);
  bool EnsureDevice();

  enum class DeviceState { kNotTried, kOpen, kUnavailable };
  DeviceState state_ = DeviceState::kNotTried;
  SDL_AudioDeviceID device_ = 0;
  int sample_rate_hz_ = 0;
  std::atomic<int> frequency_hz_{0};
  double phase_ = 0.0;  // in periods, [0, 1); only the audio thread touches it
};

}  // namespace fiab
