/*
 * Lets SDL's audio callback pull the mix: once Open has started the device, each callback fills
 * its stream straight from the mixer.
 */
#include <SDL.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace platform {
namespace {

class SdlAudioDevice : public AudioDevice {
 public:
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kMixRate);
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    // SDL holds a plain pointer, so the destructor has to close the device before the base class
    // lets go of mixer_.
    want.userdata = mixer_.get();
    SDL_AudioSpec got{};
    // The last 0 allows no format changes, so SDL converts where needed and the callback keeps the
    // wanted format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  ~SdlAudioDevice() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in flight
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  static void Callback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // A 16-bit stereo frame takes 4 bytes, so 4096 bytes ask for 1024 frames.
    mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / 4);
  }
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
  auto d = std::make_unique<SdlAudioDevice>();
  if (!d->Open()) return nullptr;
  return d;
}

}  // namespace platform
