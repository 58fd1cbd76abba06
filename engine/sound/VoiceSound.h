#pragma once
#include <string>

#include "engine/sound/OggSound.h"

// A voice from the voice folder.
class VoiceSound : public OggSound {
 public:
  virtual bool OpenByName(const std::string& name);
  bool Play(bool loop);
  using OggSound::Play;
  bool SetVolumeAndStore(int32_t percent);
  static void SetStoredVolume(int32_t percent);
  // True when nothing plays (also when the open failed).
  bool IsFinished();
};
