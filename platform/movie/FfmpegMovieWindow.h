#pragma once
// The real movie window: a worker decodes ahead into a short queue of pictures and the
// sound stream; reading the position shows the picture due at the window's clock.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/MovieWindow.h"
#include "platform/movie/MovieClock.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MoviePicture.h"
#include "platform/movie/MovieSound.h"
#include "platform/sync/Thread.h"

namespace platform {

class FfmpegMovieWindow : public MovieWindow {
 public:
  // How far the worker decodes ahead of the picture shown: more than the sound ring
  // holds, so that the sound is there when the ring wants it.
  static constexpr int64_t kAheadMs = 1000;
  static constexpr size_t kMaxPictures = 64;
  // PlayFrom gives the worker up to this long (real time) to get ahead.
  static constexpr uint32_t kStartWaitMs = 1000;

  // Null when the file is missing or cannot be played.
  static std::unique_ptr<FfmpegMovieWindow> Open(const MovieRequest& request);
  ~FfmpegMovieWindow() override;

  int32_t Length() override;
  int32_t Position() override;
  void SetZoom(int32_t percent) override { zoom_ = percent; }
  bool PlayFrom(int32_t position) override;
  void Stop() override;
  void Close() override;

  // Waits (really, up to timeoutMs) until the worker has decoded as far ahead as it goes,
  // or to the end.
  bool WaitUntilDecodedAhead(uint32_t timeoutMs);

 private:
  FfmpegMovieWindow(std::unique_ptr<MovieDecoder> decoder, std::unique_ptr<MovieSound> sound,
                    const MovieRequest& request);
  void DecodeLoop();
  void ShowDue(int64_t now);
  // With the lock held. Where decoding is measured from: the picture shown last, or the
  // sound written, which goes on while nobody looks at the pictures (a window in the
  // background runs no frames).
  int64_t DecodedFrom() const;
  bool FirstPicturePlayedPast() const;
  bool FarEnoughAhead() const;
  void DropPicturesPlayedPast();

  std::unique_ptr<MovieDecoder> decoder_;
  std::unique_ptr<MovieSound> sound_;
  Thread worker_;
  int32_t length_ = 0;

  // Shared with the worker.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<MovieVideoFrame> pictures_;
  bool decodingEnded_ = false;
  bool quit_ = false;
  int64_t dataEndMs_ = 0;  // where the last picture or sound decoded so far ends
  int64_t shownMs_ = 0;    // the clock at the last picture shown

  // The window's own thread.
  MoviePicture picture_;
  int32_t zoom_ = 100;
  bool closed_ = false;
  MovieClock clock_;
};

}  // namespace platform
