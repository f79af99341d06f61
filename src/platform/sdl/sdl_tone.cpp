#include "platform/sdl/sdl_tone.h"

#if FIAB_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <cstdint>
#include <iostream>

namespace fiab {
namespace {

constexpr int kSampleRate_hz = 44100;
constexpr Uint16 kBufferSamples = 512;     // about 12 ms: a tone starts and stops promptly
constexpr std::int16_t kAmplitude = 6000;  // a quarter of full scale: audible, not harsh

constexpr const char* kNoSoundNotice =
    "Nu exista dispozitiv de sunet: programul continua fara sunet.";

#if FIAB_HAVE_ALSA
// ALSA's errors (a missing card, a device that cannot be opened) go to this
// handler instead of the terminal; SDL reports the failure itself.
void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}
#endif

// SDL loads the same ALSA library when it tries its ALSA driver, so the
// handler set here is the one that library calls.
void SilenceSoundLibrary() {
#if FIAB_HAVE_ALSA
  snd_lib_error_set_handler(&IgnoreAlsaError);
#endif
}

}  // namespace

SdlTone::~SdlTone() {
  if (state_ == DeviceState::kOpen) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlTone::EnsureDevice() {
  if (state_ != DeviceState::kNotTried) return state_ == DeviceState::kOpen;
  state_ = DeviceState::kUnavailable;
  SilenceSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << kNoSoundNotice << std::endl;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate_hz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlTone::FillBuffer;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::cerr << kNoSoundNotice << std::endl;
    return false;
  }
  sample_rate_hz_ = obtained.freq;
  state_ = DeviceState::kOpen;
  return true;
}

void SdlTone::On(int frequency_hz) {
  if (!EnsureDevice()) return;
  frequency_hz_ = frequency_hz;
  SDL_PauseAudioDevice(device_, 0);
}

void SdlTone::Off() {
  if (state_ != DeviceState::kOpen) return;
  // A paused device costs nothing while the program waits in silence.
  SDL_PauseAudioDevice(device_, 1);
  frequency_hz_ = 0;
}

void SdlTone::FillBuffer(void* self, Uint8* stream, int length_bytes) {
  SdlTone& tone = *static_cast<SdlTone*>(self);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const int count = length_bytes / static_cast<int>(sizeof(std::int16_t));
  const int frequency_hz = tone.frequency_hz_;
  const double step = frequency_hz > 0 ? double(frequency_hz) / tone.sample_rate_hz_ : 0.0;
  for (int i = 0; i < count; ++i) {
    samples[i] = frequency_hz > 0 ? (tone.phase_ < 0.5 ? kAmplitude : -kAmplitude) : 0;
    tone.phase_ += step;
    if (tone.phase_ >= 1.0) tone.phase_ -= 1.0;
  }
}

}  // namespace fiab
