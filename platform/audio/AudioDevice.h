#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioFormat.h"

namespace platform {

class AudioMixer;

// The sound output: makes secondary buffers and mixes the playing ones into the
// 44100 Hz 16-bit stereo output. Drivers differ only in who pulls the mix.
class AudioDevice {
 public:
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The output format asked for; the mix itself always runs at 44100 Hz stereo.
  bool SetPrimaryFormat(int channels, uint32_t rate, uint32_t bits);
  // Null when the format is not supported or the size is not whole frames.
  std::shared_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes);

 protected:
  AudioDevice();
  std::shared_ptr<AudioMixer> mixer_;
};

// Opens the device chosen for this session: the SDL2 output unless a test set another.
// Null when no device can be opened.
std::unique_ptr<AudioDevice> OpenAudioDevice();
using AudioDeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;
// An empty factory restores the SDL2 output.
void SetAudioDeviceFactory(AudioDeviceFactory factory);

std::unique_ptr<AudioDevice> OpenSdlAudioDevice();
// Mixes in real time on a thread of its own and throws the output away (no sound card).
std::unique_ptr<AudioDevice> OpenRealtimeNullAudioDevice();

}  // namespace platform
