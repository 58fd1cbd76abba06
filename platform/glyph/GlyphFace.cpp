/*
 * Opens glyph faces through a replaceable factory, or through FreeType while none is set.
 */
#include "platform/GlyphFace.h"

#include <utility>

#include "platform/glyph/FreeTypeFace.h"

namespace platform {
namespace {
GlyphFaceFactory& Factory() {
  static GlyphFaceFactory factory;
  return factory;
}
}  // namespace

GlyphFaceResult OpenGlyphFace(const GlyphFaceRequest& request) {
  if (Factory()) return Factory()(request);
  return FreeTypeFace::Open(request);
}

// An empty factory brings FreeType back; faces already open are not touched.
void SetGlyphFaceFactory(GlyphFaceFactory factory) { Factory() = std::move(factory); }

}  // namespace platform
