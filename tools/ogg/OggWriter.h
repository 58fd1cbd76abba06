#pragma once
// Writes Ogg Vorbis files for the tests and the sample game. The streams have exact
// lengths: a decoder reports and yields exactly the frames given.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace oggwriter {

// samples: interleaved 16-bit frames of `channels` channels. Empty on an encoder error.
// Streams of different serial numbers joined end to end make a chained file.
std::vector<uint8_t> EncodeOggVorbis(std::span<const int16_t> samples, int channels, long rate,
                                     float quality = 0.3f, uint32_t serial = 0x4f535452);

// A tone with a little noise on it, so each stretch of it differs.
std::vector<int16_t> MakeTone(uint32_t frames, int channels, long rate, double hz, uint32_t seed = 1);

bool WriteOggVorbisFile(const std::filesystem::path& path, std::span<const int16_t> samples,
                        int channels, long rate, float quality = 0.3f);

}  // namespace oggwriter
