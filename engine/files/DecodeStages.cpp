/*
 * Chains the selected stages by swapping two buffers, each output becoming the next input: flags
 * 0x10201 unscramble in place, then run DecodeRecency and DecodeLzss.
 */
#include "engine/files/DecodeStages.h"

bool RunDecodeStages(uint32_t flags, std::vector<uint8_t>& block) {
  // Flag bits above the low 24 select nothing.
  if ((flags & kPackStageMask) == 0) return true;
  if (flags & kPackScrambled) UnscrambleWords(block);
  using Stage = bool (*)(std::span<const uint8_t>, std::vector<uint8_t>&);
  const struct {
    uint32_t bit;
    Stage run;
  } stages[] = {{kPackRecency, DecodeRecency}, {kPackRange, DecodeRange}, {kPackLzss, DecodeLzss},
                {kPackBwt, DecodeInverseBwt}};
  std::vector<uint8_t> output;
  for (const auto& stage : stages) {
    if (!(flags & stage.bit)) continue;
    if (!stage.run(block, output)) return false;
    block.swap(output);
  }
  return true;
}
