#pragma once
// The client-sized picture a movie draws into: each frame converted to XRGB8888 and
// scaled by the zoom at the top left corner, cut at the edges.
#include <cstdint>
#include <vector>

#include "platform/WindowEvent.h"

struct AVFrame;
struct SwsContext;

namespace platform {

class MoviePicture {
 public:
  MoviePicture(int32_t width, int32_t height);
  ~MoviePicture();
  MoviePicture(const MoviePicture&) = delete;
  MoviePicture& operator=(const MoviePicture&) = delete;

  // The area drawn; empty when the frame could not be converted.
  Rect Draw(const AVFrame& frame, int32_t zoomPercent);

  const uint32_t* Pixels() const { return pixels_.data(); }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint32_t PixelAt(int32_t x, int32_t y) const;

 private:
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
  SwsContext* scaler_ = nullptr;
};

}  // namespace platform
