#pragma once
// The movie window of headless sessions: no decoding, a length the test chooses and a
// position that follows the backend's clock while playing. Each read of the position
// while playing shows a plain picture of the test's colour over the movie's area, so
// that a test sees the movie in the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MovieWindow.h"
#include "platform/movie/MovieClock.h"

namespace platform {

struct FakeMovieScript {
  int32_t lengthMs = 3000;
  int32_t width = 640;
  int32_t height = 480;
  uint32_t colour = 0x2050A0;
  bool failOpen = false;  // as a file that is no movie

  // What the program asked, in order: "open PATH", "zoom N", "play N", "stop", "close",
  // "destroy" (the window itself going away).
  std::vector<std::string> calls;
  int windowsAlive = 0;
};

class FakeMovieWindow : public MovieWindow {
 public:
  FakeMovieWindow(std::shared_ptr<FakeMovieScript> script, const MovieRequest& request);
  ~FakeMovieWindow() override;

  int32_t Length() override;
  int32_t Position() override;
  void SetZoom(int32_t percent) override;
  bool PlayFrom(int32_t position) override;
  void Stop() override;
  void Close() override;

 private:
  int32_t Clamped() const;

  std::shared_ptr<FakeMovieScript> script_;
  MovieRequest request_;
  int32_t zoom_ = 100;
  bool closed_ = false;
  MovieClock clock_;
  std::vector<uint32_t> picture_;
};

// Opens fake windows that follow the script; a file that does not exist, or a script
// that says so, opens none.
MovieWindowFactory MakeFakeMovieFactory(std::shared_ptr<FakeMovieScript> script);

}  // namespace platform
