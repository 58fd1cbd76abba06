#pragma once
// Reads a movie file through the file layer and decodes it with FFmpeg: pictures as they
// come out of the video decoder, sound resampled to the mix format. No thread of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;

namespace platform {

struct AVFrameDeleter {
  void operator()(AVFrame* frame) const;
};
using AVFramePtr = std::unique_ptr<AVFrame, AVFrameDeleter>;

struct MovieVideoFrame {
  AVFramePtr frame;
  int64_t timeMs = 0;  // from the movie's start
  int64_t durationMs = 0;
};

struct MovieAudioBlock {
  int64_t firstFrame = 0;        // 44100 Hz frames from the movie's start
  std::vector<int16_t> samples;  // interleaved stereo, 44100 Hz
};

class MovieDecoder {
 public:
  // Pictures larger than this either way are damage, not a movie.
  static constexpr int32_t kMaxSide = 4096;

  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  // Null when the file is missing, is no movie, or holds no picture that decodes.
  static std::unique_ptr<MovieDecoder> Open(const std::string& enginePath);

  // The length the file gives, 0 when it gives none.
  int32_t LengthMs() const;
  int32_t Width() const;  // of the pictures as the stream describes them
  int32_t Height() const;
  bool HasSound() const;

  enum class Got { Video, Audio, End };
  // Decodes until a picture or a block of sound comes out, or the data ends: at the end
  // of the file, or at damage past which nothing more can be read. A packet that does
  // not decode is skipped.
  Got Next(MovieVideoFrame& video, MovieAudioBlock& audio);

 private:
  struct Impl;
  explicit MovieDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
