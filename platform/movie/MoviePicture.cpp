/*
 * Converts a decoded frame to 32-bit pixels and scales it into a buffer of the client's size. Draw
 * asks MovieArea for the target rectangle, crops a clone of the frame to the part that lands there
 * and has swscale write the top left of pixels_, so pixels outside that area keep their old
 * values. The scaler context is reused from one frame to the next and freed with the object.
 */
#include "platform/movie/MoviePicture.h"

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "platform/MovieWindow.h"
#include "platform/movie/MovieDecoder.h"

namespace platform {

MoviePicture::MoviePicture(int32_t width, int32_t height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

MoviePicture::~MoviePicture() { sws_freeContext(scaler_); }

uint32_t MoviePicture::PixelAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Rect MoviePicture::Draw(const AVFrame& frame, int32_t zoomPercent) {
  const Rect area = MovieArea(frame.width, frame.height, zoomPercent, width_, height_);
  if (area.Empty()) return Rect{};
  // Only the part of the movie that lands inside the client area is scaled.
  AVFramePtr visible(av_frame_clone(&frame));
  if (!visible) return Rect{};
  // Rounded up so that the source reaches the last target pixel: at zoom 150 a right edge of 800
  // takes (80000 + 149) / 150 = 534 columns, not 533.
  const int64_t sourceWidth = std::min<int64_t>(frame.width, (int64_t{area.right} * 100 + zoomPercent - 1) / zoomPercent);
  const int64_t sourceHeight =
      std::min<int64_t>(frame.height, (int64_t{area.bottom} * 100 + zoomPercent - 1) / zoomPercent);
  // The crop is set on the clone, which shares the pixel data, so the caller's frame keeps its
  // full size.
  visible->crop_right = static_cast<size_t>(frame.width - sourceWidth);
  visible->crop_bottom = static_cast<size_t>(frame.height - sourceHeight);
  if (av_frame_apply_cropping(visible.get(), AV_FRAME_CROP_UNALIGNED) < 0) return Rect{};

  // Little-endian B, G, R, 0 bytes are the 0x00RRGGBB words of the window's pictures.
  scaler_ = sws_getCachedContext(scaler_, visible->width, visible->height, static_cast<AVPixelFormat>(visible->format),
                                 area.right, area.bottom, AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return Rect{};
  uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(pixels_.data()), nullptr, nullptr, nullptr};
  int dstStride[4] = {width_ * 4, 0, 0, 0};
  if (sws_scale(scaler_, visible->data, visible->linesize, 0, visible->height, dst, dstStride) <= 0) return Rect{};
  return area;
}

}  // namespace platform
