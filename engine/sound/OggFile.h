#pragma once
// One Ogg Vorbis file decoded on demand into 16-bit PCM, read in place from its folder
// or its archive entry.
#include <vorbis/vorbisfile.h>

#include <cstdint>

#include "engine/sound/AudioSource.h"
#include "engine/sound/OggRegion.h"

class OggFile : public AudioSource {
 public:
  OggFile();
  ~OggFile() override;
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;

  // False when already open, or when the file cannot be found or decoded.
  bool Open(const char* path);
  bool OpenCallbacks(OggRegion region);

  void Close() override;
  bool IsOpen() override;
  bool Read(void* buf, uint32_t bytes, uint32_t* got) override;
  bool Seek(uint32_t sample) override;
  int64_t Tell() override;
  bool IsEnd() override;
  PcmFormat* GetFormat(PcmFormat* out) override;
  uint32_t GetLength() override;
  uint32_t GetLoopStart() override;
  uint32_t GetLoopEnd() override;
  int32_t GetLoopCount() override;
  bool IsLong() override;
  // -1 endless, 0 once, n repeats more; below -1 is refused.
  bool SetLoopCount(int32_t n);
  double GetTimeTotal();
  double GetTimeTell();

 private:
  OggRegion region_;
  OggVorbis_File decoder_{};
  PcmFormat format_{};
  uint32_t totalSamples_ = 0;
  int32_t loopCount_ = 0;
  uint8_t endFlag_ = 0;
};
