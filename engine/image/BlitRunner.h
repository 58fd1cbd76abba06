#pragma once
// Shared body of the five blits of both families: set-up by PrepareBlt, then the rows of
// the prepared rectangle through the active kernel set.
#include <cstdint>

#include "engine/image/Geometry.h"

class ImageHandle;
class Surface;

enum class BlitOp { Keyed, Copy, Blend, Alpha, Tinted };
enum class BlitFamily { Generic, Mmx };

struct BlitRequest {
  BlitOp op;
  BlitFamily family;
  ImageHandle* src;
  int32_t x, y;
  uint32_t dstFactor, srcFactor;
  const Rect* srcRect;
  const Size* stretch;
  Rect* clip;
};

// Always 0, as every blit returns.
int RunBlit(Surface& dst, const BlitRequest& r);
