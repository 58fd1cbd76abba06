#pragma once
#include <cstddef>
#include <memory>

namespace platform {

// A block of many megabytes walked at random (the inverse transform's table): aligned
// to 2 MiB and offered large pages, so its loads miss the address cache less often.
// Left uninitialised. Null when there is no memory.
void* AllocateLargeBlock(size_t bytes);
void FreeLargeBlock(void* block);

struct LargeBlockFree {
  void operator()(void* p) const { FreeLargeBlock(p); }
};
template <class T>
using LargeBlockPtr = std::unique_ptr<T[], LargeBlockFree>;

}  // namespace platform
