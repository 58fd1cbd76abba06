#pragma once
#include <string>

#include "engine/sound/OggSound.h"

// A sound effect from the se folder.
class SeSound : public OggSound {
 public:
  bool OpenByName(const std::string& name);
  bool Play(bool loop);
  using OggSound::Play;
  bool SetVolumeAndStore(int32_t percent);
  static void SetStoredVolume(int32_t percent);
};
