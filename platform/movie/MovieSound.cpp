/*
 * Streams a movie's sound through a looping ring of chunks. Push queues blocks from the decoder's
 * thread; Start fills the whole ring and launches the worker, which wakes on the notifications and
 * calls Fill for the chunks the play cursor has left. Fill places samples by their frame number,
 * so gaps come out as silence. mutex_ guards the queue, next_ and stopped_. Stop is final:
 * stopped_ is never cleared, so a later Start returns false and Push drops its block.
 */
#include "platform/movie/MovieSound.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/audio/AudioBuffer.h"

namespace platform {
namespace {
constexpr uint32_t kFrameBytes = kMixChannels * 2;
constexpr uint32_t kChunkBytes = MovieSound::kChunkFrames * kFrameBytes;
}  // namespace

std::unique_ptr<MovieSound> MovieSound::Create(AudioDevice& device) {
  std::shared_ptr<AudioBuffer> ring = device.CreateBuffer(AudioFormat{}, kChunkBytes * kChunks);
  if (!ring) return nullptr;
  std::unique_ptr<MovieSound> sound(new MovieSound(std::move(ring)));
  std::vector<AudioNotification> positions;
  for (uint32_t i = 0; i < kChunks; ++i) positions.push_back({i * kChunkBytes, sound->notify_});
  if (!sound->ring_->SetNotificationPositions(std::move(positions))) return nullptr;
  sound->ring_->SetVolume(kVolumeMax);
  return sound;
}

MovieSound::MovieSound(std::shared_ptr<AudioBuffer> ring) : ring_(std::move(ring)) {}

MovieSound::~MovieSound() {
  Stop();
  notify_->Close();
  stop_->Close();
}

void MovieSound::Push(MovieAudioBlock block) {
  std::unique_lock<std::mutex> g(mutex_);
  // The limit is tested before the block is added, so the queue can pass it by up to one block.
  room_.wait(g, [this] { return stopped_ || queuedFrames_ < kMaxQueuedFrames; });
  if (stopped_) return;
  queuedFrames_ += block.samples.size() / kMixChannels;
  queue_.push_back(std::move(block));
}

bool MovieSound::Start(int64_t fromFrame) {
  {
    std::lock_guard<std::mutex> g(mutex_);
    if (stopped_ || worker_.IsRunning()) return false;
    next_ = fromFrame;
  }
  // The ring is full before playback begins. Here Fill, and onWritten_ with it, runs on the
  // caller's thread.
  for (uint32_t chunk = 0; chunk < kChunks; ++chunk) Fill(chunk);
  nextChunk_ = 0;
  ring_->SetCurrentPosition(0);
  if (!worker_.Start([this] { WorkerLoop(); })) return false;  // a ring nobody refills stays silent
  return ring_->Play(true);
}

void MovieSound::Stop() {
  {
    std::lock_guard<std::mutex> g(mutex_);
    stopped_ = true;
    queue_.clear();
    queuedFrames_ = 0;
  }
  room_.notify_all();
  ring_->Stop();
  stop_->Set();
  // A Stop called from the worker itself, for instance through onWritten_, must not join, since
  // the thread would wait for its own end.
  if (worker_.IsRunning() && !worker_.IsCurrent()) worker_.Join();
}

// Writes the next chunk's worth of the movie's sound into one chunk of the ring.
void MovieSound::Fill(uint32_t chunk) {
  std::span<uint8_t> bytes = ring_->Lock(chunk * kChunkBytes, kChunkBytes);
  if (bytes.empty()) return;
  std::vector<int16_t> out(static_cast<size_t>(kChunkFrames) * kMixChannels, 0);
  {
    std::lock_guard<std::mutex> g(mutex_);
    const int64_t start = next_;
    const int64_t end = start + kChunkFrames;
    while (!queue_.empty()) {
      const MovieAudioBlock& block = queue_.front();
      const int64_t blockFrames = static_cast<int64_t>(block.samples.size() / kMixChannels);
      const int64_t blockEnd = block.firstFrame + blockFrames;
      if (block.firstFrame >= end) break;  // the movie is silent up to it
      // For the chunk of frames 0 to 2756, a block from 2000 to 3000 gives its first 756 frames
      // and stays queued; the next chunk starts at 2756 and takes the other 244.
      if (blockEnd > start) {
        const int64_t from = std::max(start, block.firstFrame);
        const int64_t to = std::min(end, blockEnd);
        std::memcpy(out.data() + (from - start) * kMixChannels,
                    block.samples.data() + (from - block.firstFrame) * kMixChannels,
                    static_cast<size_t>(to - from) * kFrameBytes);
        if (blockEnd > end) break;  // its rest goes into the next chunk
      }
      queuedFrames_ -= static_cast<uint64_t>(blockFrames);
      queue_.pop_front();
    }
    next_ = end;
    written_.store(end);
  }
  room_.notify_all();
  std::memcpy(bytes.data(), out.data(), kChunkBytes);
  ring_->Unlock();
  if (onWritten_) onWritten_();
}

void MovieSound::WorkerLoop() {
  for (;;) {
    // Index 0 is notify_; any other result, stop_ included, ends the worker.
    if (WaitForAny({notify_.get(), stop_.get()}) != 0) return;
    // Refill every chunk the play cursor has left since the last wake.
    const uint32_t playing = ring_->CurrentPosition() / kChunkBytes % kChunks;
    // The loop stops short of the chunk being heard: with nextChunk_ at 6 and the cursor in chunk
    // 1, it refills 6, 7 and 0.
    while (nextChunk_ != playing) {
      Fill(nextChunk_);
      nextChunk_ = (nextChunk_ + 1) % kChunks;
    }
  }
}

}  // namespace platform
