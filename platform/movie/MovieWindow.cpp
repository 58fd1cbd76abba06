/*
 * Works out where a zoomed movie lands in the client area, and opens movie windows through a
 * replaceable factory, or the FFmpeg window when none is set.
 */
#include "platform/MovieWindow.h"

#include <algorithm>
#include <utility>

#include "platform/movie/FfmpegMovieWindow.h"

namespace platform {
namespace {
// Built on first use, so it is ready even for callers that run during static initialisation.
MovieWindowFactory& Factory() {
  static MovieWindowFactory factory;
  return factory;
}
}  // namespace

Rect MovieArea(int32_t movieWidth, int32_t movieHeight, int32_t zoomPercent, int32_t clientWidth,
               int32_t clientHeight) {
  if (movieWidth <= 0 || movieHeight <= 0 || zoomPercent <= 0) return Rect{};
  // At zoom 150 a movie 640 wide gives 960, cut to 800 in a client area of that width.
  const int64_t w = int64_t{movieWidth} * zoomPercent / 100;
  const int64_t h = int64_t{movieHeight} * zoomPercent / 100;
  return Rect{0, 0, static_cast<int32_t>(std::min<int64_t>(w, clientWidth)),
              static_cast<int32_t>(std::min<int64_t>(h, clientHeight))};
}

std::unique_ptr<MovieWindow> CreateMovieWindow(const MovieRequest& request) {
  if (Factory()) return Factory()(request);
  return FfmpegMovieWindow::Open(request);
}

void SetMovieWindowFactory(MovieWindowFactory factory) { Factory() = std::move(factory); }

}  // namespace platform
