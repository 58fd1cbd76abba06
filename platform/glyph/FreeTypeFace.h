#pragma once
// A face read by FreeType at one pixel height, standing in for the engine's named faces.
#include <memory>

#include "platform/GlyphFace.h"

namespace platform {

class FreeTypeFace : public GlyphFace {
 public:
  // Errors of Open besides FreeType's own codes.
  static constexpr int32_t kNoFace = 2;
  static constexpr int32_t kBadHeight = 87;

  static GlyphFaceResult Open(const GlyphFaceRequest& request);
  ~FreeTypeFace() override;

  int32_t Ascent() const override { return ascent_; }
  int64_t GlyphOutline(uint16_t code, GlyphLevels levels, GlyphMetrics& metrics,
                       std::span<uint8_t> buffer) override;

 private:
  struct Handles;
  explicit FreeTypeFace(std::unique_ptr<Handles> handles, int32_t height);

  std::unique_ptr<Handles> handles_;
  int32_t height_ = 0;
  int32_t ascent_ = 0;
};

}  // namespace platform
