#pragma once
// Small helpers shared by the picture tests.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/image/BlitKernels.h"
#include "engine/image/ImageHandle.h"
#include "engine/image/Surface.h"
#include "platform/Files.h"
#include "tests/support/TempGameFolder.h"

namespace image_test {

using TempGameFolder = testing_support::TempGameFolder;

// Forces the picture family of handles made while it lives (2 plain, 4 MMX).
class CpuLevelScope {
 public:
  explicit CpuLevelScope(uint32_t level) { CpuLevel = level; }
  ~CpuLevelScope() { CpuLevel = 0; }
};

// Makes the blits use one kernel set while it lives.
class KernelScope {
 public:
  explicit KernelScope(const BlitKernelSet* set) { SetActiveBlitKernels(set); }
  ~KernelScope() { SetActiveBlitKernels(nullptr); }
};

// Every kernel set this machine runs, the plain reference first.
inline std::vector<const BlitKernelSet*> AllKernelSets() {
  std::vector<const BlitKernelSet*> sets{&PlainBlitKernels()};
  if (const BlitKernelSet* k = Sse2BlitKernels()) sets.push_back(k);
  if (const BlitKernelSet* k = Avx2BlitKernels()) sets.push_back(k);
  return sets;
}

// A picture of the given size filled from a function of (x, y).
template <class F>
std::unique_ptr<ImageHandle> MakeFilled(int32_t w, int32_t h, F colourAt) {
  auto handle = std::make_unique<ImageHandle>();
  handle->GetSurface()->Create(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) *handle->GetSurface()->PixelAt(x, y) = colourAt(x, y);
  return handle;
}

inline std::unique_ptr<ImageHandle> MakeSolid(int32_t w, int32_t h, uint32_t colour) {
  return MakeFilled(w, h, [colour](int32_t, int32_t) { return colour; });
}

inline std::vector<uint32_t> PixelsOf(const Surface& s) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < s.Height(); ++y)
    out.insert(out.end(), s.Row(y), s.Row(y) + s.Width());
  return out;
}

}  // namespace image_test
