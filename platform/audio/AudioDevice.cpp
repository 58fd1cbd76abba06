/*
 * Hands out buffers that share one mixer and picks, through a replaceable factory, which driver
 * opens the output.
 */
#include "platform/audio/AudioDevice.h"

#include <mutex>

#include "platform/audio/AudioMixer.h"

namespace platform {

AudioDevice::AudioDevice() : mixer_(std::make_shared<AudioMixer>()) {}
AudioDevice::~AudioDevice() = default;

bool AudioDevice::SetPrimaryFormat(int channels, uint32_t rate, uint32_t bits) {
  AudioFormat f{static_cast<uint16_t>(channels), rate, static_cast<uint16_t>(bits)};
  // The range test uses the int itself, because the cast to 16 bits would turn 65537 channels into
  // 1.
  return channels > 0 && channels <= 2 && f.IsSupported();
}

std::shared_ptr<AudioBuffer> AudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes) {
  if (!format.IsSupported() || bytes == 0 || bytes % format.BlockAlign() != 0) return nullptr;
  auto buffer = std::make_shared<AudioBuffer>(mixer_, format, bytes);
  // Dropping the pointer here destroys the buffer, which takes itself off the mixer's list.
  if (!buffer->IsReady()) return nullptr;
  return buffer;
}

namespace {
std::mutex factoryMutex;
AudioDeviceFactory& Factory() {
  static AudioDeviceFactory factory;
  return factory;
}
}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice() {
  AudioDeviceFactory f;
  {
    std::lock_guard<std::mutex> g(factoryMutex);
    f = Factory();
  }
  // Runs on a copy with the lock released, so a factory may itself call SetAudioDeviceFactory.
  return f ? f() : OpenSdlAudioDevice();
}

void SetAudioDeviceFactory(AudioDeviceFactory factory) {
  std::lock_guard<std::mutex> g(factoryMutex);
  Factory() = std::move(factory);
}

}  // namespace platform
