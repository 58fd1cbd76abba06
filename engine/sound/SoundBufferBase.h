#pragma once
#include <cstdint>

// What the players see of a streaming buffer.
class SoundBufferBase {
 public:
  virtual ~SoundBufferBase() = default;
  virtual bool Play() = 0;
  virtual bool Stop() = 0;
  virtual bool IsPlaying() = 0;
  // Hundredths of a decibel, -10000 to 0.
  virtual bool SetVolume(int32_t volume) = 0;
  virtual bool GetVolume(int32_t* volume) = 0;
};
