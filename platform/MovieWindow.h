#pragma once
// The movie window: a movie file shown over the top-left corner of the main window's
// client area at a zoom, its sound going into our own mixer, until it is stopped and
// closed. Positions and the length are milliseconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/WindowEvent.h"

namespace platform {

class AudioDevice;

struct MovieRequest {
  std::string pathSjis;            // the movie's engine path
  AudioDevice* audio = nullptr;    // where its sound plays; null: silent
  int32_t clientWidth = 800;       // the main window's client area it draws into
  int32_t clientHeight = 600;
};

class MovieWindow {
 public:
  virtual ~MovieWindow() = default;

  // The length the movie's file gives; 0 when it gives none.
  virtual int32_t Length() = 0;
  // Where playing has got to: the start position until it plays, frozen by Stop, the
  // length once the movie's data has all been shown. Reading it also shows the picture
  // due now, as the window's own painting would.
  virtual int32_t Position() = 0;
  // Percent of the movie's own size; the picture sits at the client area's top left.
  virtual void SetZoom(int32_t percent) = 0;
  virtual bool PlayFrom(int32_t position) = 0;
  virtual void Stop() = 0;
  // Lets the file go; afterwards the length and the position are 0.
  virtual void Close() = 0;
};

// The part of the client area a movie of the given size covers at a zoom: from the top
// left corner, its size scaled, cut at the client area's edges.
Rect MovieArea(int32_t movieWidth, int32_t movieHeight, int32_t zoomPercent, int32_t clientWidth,
               int32_t clientHeight);

// Opens the movie in a window of its own: FFmpeg over the file, unless a test has put a
// factory of its own in place. Null when the file is missing or cannot be played.
std::unique_ptr<MovieWindow> CreateMovieWindow(const MovieRequest& request);

using MovieWindowFactory = std::function<std::unique_ptr<MovieWindow>(const MovieRequest&)>;
// An empty factory brings back the FFmpeg window.
void SetMovieWindowFactory(MovieWindowFactory factory);

}  // namespace platform
