/*
 * Serves reads and seeks from bytes decoded once in the constructor. The format and loop getters
 * still ask the source, so it must outlive the copy.
 */
#include "engine/sound/DecodedCopy.h"

#include <algorithm>
#include <cstring>

DecodedCopy::DecodedCopy(AudioSource& source, uint32_t bytes) : source_(source), bytes_(bytes) {
  PcmFormat format;
  source.GetFormat(&format);
  align_ = std::max<uint32_t>(format.blockAlign, 1);
  uint32_t got = 0;
  if (!source.Seek(0) || !source.Read(bytes_.data(), bytes, &got)) got = 0;
  bytes_.resize(got);  // a source that ends early leaves a shorter copy, as it would play
}

bool DecodedCopy::Read(void* buf, uint32_t bytes, uint32_t* got) {
  const uint32_t n = std::min<uint32_t>(bytes, static_cast<uint32_t>(bytes_.size()) - position_);
  std::memcpy(buf, bytes_.data() + position_, n);
  position_ += n;
  // A read that takes exactly the last bytes does not set the end; the next one does.
  if (n < bytes) end_ = true;
  if (got) *got = n;
  return true;
}

bool DecodedCopy::Seek(uint32_t sample) {
  // With 4-byte frames and 400 bytes, sample 100 is accepted and 101 refused.
  if (uint64_t{sample} * align_ > bytes_.size()) return false;
  position_ = sample * align_;
  end_ = false;
  return true;
}
