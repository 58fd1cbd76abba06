#pragma once
// The five decoding stages of archive entries. Each keeps its state on the stack, so any
// number may run at once. A stage answers false when its input is damaged: an announced
// length that the input cannot produce or above kMaxDataSize, a bad index or code.
// Input that simply ends early leaves the rest of the output zero.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/files/PackFlags.h"

// Stage 1, in place: whole little-endian words; the 0-3 bytes behind them are kept.
void UnscrambleWords(std::span<uint8_t> block);
// Stages 2 to 5: the input begins with the big-endian output length (the inverse
// Burrows-Wheeler input ends with its primary index instead).
bool DecodeRecency(std::span<const uint8_t> in, std::vector<uint8_t>& out);
bool DecodeRange(std::span<const uint8_t> in, std::vector<uint8_t>& out);
bool DecodeLzss(std::span<const uint8_t> in, std::vector<uint8_t>& out);
bool DecodeInverseBwt(std::span<const uint8_t> in, std::vector<uint8_t>& out);

// Runs the stages that flags select over block, in their fixed order; block becomes the
// last stage's output. False (block unspecified) when a stage refused its input.
bool RunDecodeStages(uint32_t flags, std::vector<uint8_t>& block);

// Helpers shared by the stages and their encoders.
inline uint32_t ReadBigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
inline uint32_t RotateLeft32(uint32_t v, uint32_t r) { return r == 0 ? v : (v << r) | (v >> (32 - r)); }
inline uint32_t InitialScrambleKey(uint32_t words) {
  return (words << ((words & kScrambleShiftMask) + kScrambleShiftBase)) ^ words;
}
