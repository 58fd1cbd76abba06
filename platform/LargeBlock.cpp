/*
 * Rounds each request up to whole 2 MiB pages, released later with free().
 */
#include "platform/LargeBlock.h"

#include <sys/mman.h>

#include <cstdlib>

namespace platform {

void* AllocateLargeBlock(size_t bytes) {
  constexpr size_t kLargePage = size_t{2} << 20;
  const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  // Near the top of size_t the addition wraps, leaving rounded smaller than bytes.
  if (rounded < bytes) return nullptr;
  void* p = std::aligned_alloc(kLargePage, rounded);
  if (p) madvise(p, rounded, MADV_HUGEPAGE);  // a hint only: its failure changes nothing
  return p;
}

void FreeLargeBlock(void* block) { std::free(block); }

}  // namespace platform
