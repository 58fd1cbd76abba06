#pragma once
// A movie's sound as a stream into our mixer: a ring of chunks the device signals at each
// chunk's end, refilled by a worker from the blocks the decoder queues, with silence
// where the movie has none.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/audio/AudioDevice.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/sync/AutoResetEvent.h"
#include "platform/sync/Thread.h"

namespace platform {

class MovieSound {
 public:
  static constexpr uint32_t kChunks = 8;
  static constexpr uint32_t kChunkFrames = kMixRate / 16;
  // The decoder waits while this much sound is queued.
  static constexpr uint64_t kMaxQueuedFrames = 2 * kMixRate;

  // Null when the device makes no buffer.
  static std::unique_ptr<MovieSound> Create(AudioDevice& device);
  ~MovieSound();
  MovieSound(const MovieSound&) = delete;
  MovieSound& operator=(const MovieSound&) = delete;

  // From the decoder's thread: waits while the queue is full, until Stop.
  void Push(MovieAudioBlock block);
  // Plays from the given frame of the movie on; what lies before it is dropped.
  bool Start(int64_t fromFrame);
  // Silence; the worker ends and Push no longer waits.
  void Stop();

  // How far the ring has been written, in the movie's frames; it runs ahead of what
  // plays by at most the ring's length.
  int64_t WrittenFrame() const { return written_.load(); }
  static constexpr int64_t kRingMs = int64_t{kChunks} * kChunkFrames * 1000 / kMixRate;
  // Called (on the worker's thread) after each chunk written. Set before Start.
  void OnWritten(std::function<void()> callback) { onWritten_ = std::move(callback); }

 private:
  explicit MovieSound(std::shared_ptr<AudioBuffer> ring);
  void Fill(uint32_t chunk);
  void WorkerLoop();

  std::shared_ptr<AudioBuffer> ring_;
  std::shared_ptr<AutoResetEvent> notify_ = std::make_shared<AutoResetEvent>();
  std::shared_ptr<AutoResetEvent> stop_ = std::make_shared<AutoResetEvent>();
  Thread worker_;

  std::mutex mutex_;
  std::condition_variable room_;
  std::deque<MovieAudioBlock> queue_;  // guarded by mutex_
  uint64_t queuedFrames_ = 0;
  bool stopped_ = false;
  int64_t next_ = 0;  // the movie's next frame to write
  std::atomic<int64_t> written_{0};
  std::function<void()> onWritten_;
  uint32_t nextChunk_ = 0;  // worker only, once started
};

}  // namespace platform
