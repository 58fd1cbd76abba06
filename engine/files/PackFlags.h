#pragma once
// The decoding stages an archive entry's flags word selects, in the order they run.
#include <cstdint>

inline constexpr uint32_t kPackScrambled = 0x10000;  // 1: word scrambler
inline constexpr uint32_t kPackRecency = 0x1;        // 2: recency coder
inline constexpr uint32_t kPackRange = 0x2;          // 3: adaptive range coder
inline constexpr uint32_t kPackLzss = 0x200;         // 4: LZSS
inline constexpr uint32_t kPackBwt = 0x100;          // 5: inverse Burrows-Wheeler
inline constexpr uint32_t kPackStageMask = 0xFFFFFF;  // no stage runs when these are 0

// The largest block the inverse Burrows-Wheeler stage takes.
inline constexpr uint32_t kMaxBwtBlock = 8388608;
// No stage's announced output, and no loaded file, is larger than this.
inline constexpr uint32_t kMaxDataSize = 128u << 20;

// The word scrambler's key derivation (archives made with other values do not decode).
inline constexpr uint32_t kScrambleShiftBase = 3;
inline constexpr uint32_t kScrambleShiftMask = 7;
inline constexpr uint32_t kScrambleRotateModulus = 13;
