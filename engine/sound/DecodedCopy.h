#pragma once
// A source decoded once into memory. A sound shorter than a chunk plays from such a copy,
// so that each wrap of its loop is a copy of bytes instead of a seek and a decode.
#include <cstdint>
#include <vector>

#include "engine/sound/AudioSource.h"

class DecodedCopy : public AudioSource {
 public:
  // Decodes up to bytes bytes of source from its start; the getters answer as the
  // source does.
  DecodedCopy(AudioSource& source, uint32_t bytes);

  void Close() override {}
  bool IsOpen() override { return true; }
  bool Read(void* buf, uint32_t bytes, uint32_t* got) override;
  // Sample frames inside what was decoded; past it is refused.
  bool Seek(uint32_t sample) override;
  int64_t Tell() override { return position_ / align_; }
  bool IsEnd() override { return end_; }
  PcmFormat* GetFormat(PcmFormat* out) override { return source_.GetFormat(out); }
  uint32_t GetLength() override { return source_.GetLength(); }
  uint32_t GetLoopStart() override { return source_.GetLoopStart(); }
  uint32_t GetLoopEnd() override { return source_.GetLoopEnd(); }
  int32_t GetLoopCount() override { return source_.GetLoopCount(); }
  bool IsLong() override { return source_.IsLong(); }

 private:
  AudioSource& source_;
  std::vector<uint8_t> bytes_;
  uint32_t align_ = 1;
  uint32_t position_ = 0;
  bool end_ = false;
};
