#pragma once
// A player: one Ogg Vorbis file and the streaming buffer it plays through. A player
// plays one file in its life; to play another, its slot's player is replaced.
#include <cstdint>
#include <memory>

#include "engine/sound/OggFile.h"
#include "engine/sound/SoundBuffer.h"

class OggSound {
 public:
  OggSound();
  virtual ~OggSound();  // stops, ends the worker, closes the file
  OggSound(const OggSound&) = delete;
  OggSound& operator=(const OggSound&) = delete;

  virtual bool Stop();
  // loops: -1 endless, 0 once, n repeats more; the stream restarts from its beginning.
  virtual bool Play(int32_t loops);
  // percent 0 to 100.
  virtual bool SetVolume(int32_t percent);
  virtual bool Prepare();
  virtual bool OggOpen(const char* path);
  virtual int32_t Slot5(uint32_t, uint32_t);
  virtual double GetTotalTime();
  virtual double GetCurrentTime();

  // Hundredths of a decibel for a volume percent.
  static int32_t PercentToVolume(int32_t percent);

  OggFile* Source() { return source_.get(); }
  SoundBuffer* Buffer() { return buffer_.get(); }

 protected:
  bool HasCreatedBuffer() const { return buffer_ && buffer_->IsCreated(); }

 private:
  std::unique_ptr<OggFile> source_;
  std::unique_ptr<SoundBuffer> buffer_;
};
