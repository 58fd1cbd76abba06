/*
 * Decodes an Ogg Vorbis stream to 16-bit PCM through vorbisfile. Opening moves the region into the
 * object, attaches the decoder to it and accepts the stream only if it is seekable and keeps one
 * format throughout. Read, Seek and Tell then work on that decoder, and the file handle in the
 * region doubles as the open flag.
 */
#include "engine/sound/OggFile.h"

OggFile::OggFile() = default;

OggFile::~OggFile() { Close(); }

bool OggFile::Open(const char* path) {
  if (IsOpen()) return false;
  OggRegion region;
  OpenPackedFile(&region, path);
  return OpenCallbacks(std::move(region));
}

bool OggFile::OpenCallbacks(OggRegion region) {
  // The decoder keeps the address of region_ for its callbacks, so the region must be in its final
  // place before the decoder opens.
  region_ = std::move(region);
  // OpenPackedFile returns true even for a missing file; this is where one is caught.
  if (!region_.file) return false;
  const ov_callbacks callbacks{&OggReadCallback, &OggSeekCallback, &OggCloseCallback, &OggTellCallback};
  if (ov_open_callbacks(&region_, &decoder_, nullptr, 0, callbacks) < 0) {
    OggCloseCallback(&region_);  // the decoder leaves the source to us on failure
    return false;
  }
  // From here on the decoder owns the source, so ov_clear closes it through the callback;
  // resetting the region makes IsOpen false again.
  auto refuse = [this] {
    ov_clear(&decoder_);
    region_ = OggRegion{};
    return false;
  };
  if (!ov_seekable(&decoder_)) return refuse();
  const vorbis_info* info = ov_info(&decoder_, 0);
  // The last test keeps rate * channels * 2 within 32 bits. For stereo the highest rate is
  // 4294967295 / 2 / 2 = 1073741823.
  if (!info || info->channels < 1 || info->channels > 0xFFFF || info->rate < 1 ||
      static_cast<unsigned long>(info->rate) > 0xFFFFFFFFul / 2 / static_cast<unsigned long>(info->channels))
    return refuse();
  // Every stream of a chained file plays in the first one's format: one that changes
  // the rate or the channels would play garbled and make the length wrong.
  for (long link = 1; link < ov_streams(&decoder_); ++link) {
    const vorbis_info* next = ov_info(&decoder_, static_cast<int>(link));
    if (!next || next->channels != info->channels || next->rate != info->rate) return refuse();
  }
  const auto channels = static_cast<uint16_t>(info->channels);
  const auto rate = static_cast<uint32_t>(info->rate);
  // Two bytes per sample: 44100 Hz stereo gives 4 bytes per frame and 176400 bytes per second.
  format_ = PcmFormat{1, channels, rate, rate * channels * 2u, static_cast<uint16_t>(channels * 2u), 16};
  const ogg_int64_t total = ov_pcm_total(&decoder_, -1);
  totalSamples_ = total < 0 ? 0 : static_cast<uint32_t>(total);
  endFlag_ = 0;
  return true;
}

void OggFile::Close() {
  if (!IsOpen()) return;
  ov_clear(&decoder_);  // closes the region through the close callback
  region_ = OggRegion{};
}

bool OggFile::IsOpen() { return region_.file != nullptr; }

bool OggFile::Read(void* buf, uint32_t bytes, uint32_t* got) {
  if (!IsOpen()) return false;
  auto* out = static_cast<char*>(buf);
  uint32_t remaining = bytes;
  // ov_read may return less than asked for, so the loop goes on until the buffer is full or the
  // stream ends.
  while (remaining > 0) {
    int section = 0;
    const int ask = remaining > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(remaining);
    // The arguments after the length ask for little-endian, 2-byte, signed samples, matching
    // format_.
    const long n = ov_read(&decoder_, out, ask, 0, 2, 1, &section);
    if (n < 1) {  // the end, a hole or an error all end the stream
      endFlag_ = 1;
      break;
    }
    remaining -= static_cast<uint32_t>(n);
    out += n;
  }
  if (got) *got = bytes - remaining;
  return true;
}

bool OggFile::Seek(uint32_t sample) {
  // The end flag is cleared only after a successful seek, so a failed one leaves IsEnd as it was.
  if (!IsOpen() || ov_pcm_seek(&decoder_, sample) != 0) return false;
  endFlag_ = 0;
  return true;
}

int64_t OggFile::Tell() { return IsOpen() ? ov_pcm_tell(&decoder_) : 0; }
bool OggFile::IsEnd() { return endFlag_ != 0; }

PcmFormat* OggFile::GetFormat(PcmFormat* out) {
  *out = format_;
  return out;
}

uint32_t OggFile::GetLength() { return totalSamples_; }
uint32_t OggFile::GetLoopStart() { return 0; }
uint32_t OggFile::GetLoopEnd() { return GetLength(); }
int32_t OggFile::GetLoopCount() { return loopCount_; }
bool OggFile::IsLong() { return GetLength() > 44100; }

bool OggFile::SetLoopCount(int32_t n) {
  if (n < -1) return false;
  loopCount_ = n;
  return true;
}

double OggFile::GetTimeTotal() { return IsOpen() ? ov_time_total(&decoder_, -1) : 0.0; }
double OggFile::GetTimeTell() { return IsOpen() ? ov_time_tell(&decoder_) : 0.0; }
