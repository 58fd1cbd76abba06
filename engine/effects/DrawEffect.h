#pragma once
#include <array>
#include <cstdint>

class ImageHandle;

// One frame of a numbered screen effect: src is the new picture, src2 the old one, dst
// the picture drawn into; level runs from 0 (start) to 256 (end).
using EffectFunction = int (*)(ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t x,
                               int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h,
                               int32_t level, uint32_t flag);

inline constexpr uint32_t kEffectCount = 80;

extern const std::array<EffectFunction, kEffectCount> DrawEffectTable;

// Effect `index` of the table; an index of 80 or more (it comes from scripts) draws nothing.
int DrawEffect(uint32_t index, ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t x,
               int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t level,
               uint32_t flag);
