#pragma once
// A decoded stream as the streaming buffer sees it. Positions are in sample frames.
#include <cstdint>

#include "engine/sound/PcmFormat.h"

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void Close() = 0;
  virtual bool IsOpen() = 0;
  // Decodes up to bytes bytes; *got (when given) receives the count.
  virtual bool Read(void* buf, uint32_t bytes, uint32_t* got) = 0;
  virtual bool Seek(uint32_t sample) = 0;
  virtual int64_t Tell() = 0;
  virtual bool IsEnd() = 0;
  virtual PcmFormat* GetFormat(PcmFormat* out) = 0;
  virtual uint32_t GetLength() = 0;
  virtual uint32_t GetLoopStart() = 0;
  virtual uint32_t GetLoopEnd() = 0;
  virtual int32_t GetLoopCount() = 0;
  virtual bool IsLong() = 0;
};
