#pragma once
// Encoders for the five decoding stages, so that tests and the sample game can make
// entries with any combination of stage flags.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Stage 1 (its own inverse is not the decoder: the key follows the plain words).
void ScrambleWords(std::span<uint8_t> block);
std::vector<uint8_t> EncodeRecency(std::span<const uint8_t> in);
std::vector<uint8_t> EncodeRange(std::span<const uint8_t> in);
std::vector<uint8_t> EncodeLzss(std::span<const uint8_t> in);
// Nullopt for a block above the inverse stage's limit.
std::optional<std::vector<uint8_t>> EncodeBwt(std::span<const uint8_t> in);

// Runs the encoders the flags select, in the reverse of the decoding order.
std::optional<std::vector<uint8_t>> EncodeStages(uint32_t flags, std::span<const uint8_t> data);
