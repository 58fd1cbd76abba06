/*
 * Streams a source through a ring of chunks that a worker thread refills. Create builds the ring,
 * its notification marks and the worker; Play rewinds, fills the first chunks and starts the ring,
 * and each mark passed wakes the worker to fill another. FillChunk handles the sound's own loops,
 * while the ring itself repeats until stopped. Play, Stop, the volume calls and the refills take
 * turns under lock_.
 */
#include "engine/sound/SoundBuffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

using platform::LockGuard;

SoundBuffer::SoundBuffer() = default;

SoundBuffer::~SoundBuffer() {
  {
    LockGuard g(lock_);
    if (buffer_) buffer_->Stop();
  }
  StopThread();  // without the lock: a worker inside a refill finishes first
  LockGuard g(lock_);
  buffer_.reset();
}

// A chunk is 3/16 of a second, rounded up to whole frames. For 44100 Hz 16-bit stereo, 4 * 44100 *
// 3 / 16 = 33075 becomes 33076. The result is 0 for a zero block size or when the whole ring would
// not fit in 32 bits.
uint32_t SoundBuffer::ChunkBytesFor(const PcmFormat& f) {
  const uint64_t align = f.blockAlign;
  if (align == 0) return 0;
  uint64_t chunk = (align * f.rate * 3) / 16;
  chunk = (chunk + align - 1) / align * align;
  return chunk * kChunks > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(chunk);
}

bool SoundBuffer::Create(platform::AudioDevice* device, AudioSource* source) {
  if (!device || !source || buffer_) return false;
  PcmFormat format;
  source->GetFormat(&format);
  const uint32_t chunk = ChunkBytesFor(format);
  if (chunk == 0) return false;
  const platform::AudioFormat af{format.channels, format.rate, format.bitsPerSample};
  if (af.BlockAlign() != format.blockAlign) return false;
  std::shared_ptr<platform::AudioBuffer> ring = device->CreateBuffer(af, chunk * kChunks);
  if (!ring) return false;

  auto notify = std::make_shared<platform::AutoResetEvent>();
  auto stop = std::make_shared<platform::AutoResetEvent>();
  std::vector<platform::AudioNotification> positions;
  // One mark at each inner chunk boundary. The last sits on the final byte, since the offset after
  // it lies outside the ring.
  for (uint32_t i = 1; i < kChunks; ++i) positions.push_back({i * chunk, notify});
  positions.push_back({kChunks * chunk - 1, notify});
  if (!ring->SetNotificationPositions(std::move(positions))) return false;

  // All of this is set before the worker starts, because the worker reads the events without the
  // lock.
  source_ = source;
  reader_ = source;
  buffer_ = std::move(ring);
  bufferBytes_ = chunk * kChunks;
  chunkBytes_ = chunk;
  notifyEvent_ = std::move(notify);
  stopEvent_ = std::move(stop);
  format_ = format;

  auto worker = std::make_unique<platform::Thread>();
  if (!worker->Start([this] { WorkerLoop(); })) {
    // A ring without a worker would never be refilled.
    CloseEvents();
    // Create refuses while buffer_ is set, so clearing it allows another try.
    buffer_.reset();
    return false;
  }
  thread_ = std::move(worker);
  return true;
}

bool SoundBuffer::Play() {
  LockGuard g(lock_);
  if (!buffer_) return false;
  buffer_->Stop();
  buffer_->SetCurrentPosition(0);
  const uint32_t align = format_.blockAlign;
  // Sources count in frames; from here on positions are in bytes.
  loopStart_ = source_->GetLoopStart() * align;
  loopEnd_ = source_->GetLoopEnd() * align;
  total_ = source_->GetLength() * align;
  loopsLeft_ = source_->GetLoopCount();
  // Looping a sound of a few frames would otherwise seek and decode thousands of times
  // a chunk, with the lock held.
  const uint32_t span = std::max(total_, loopEnd_);
  // The copy is kept for later plays. Its span covers both the loop end and the total, so either
  // limit can be reached from memory.
  if (!copy_ && span < chunkBytes_) copy_ = std::make_unique<DecodedCopy>(*source_, span);
  reader_ = copy_ ? copy_.get() : source_;
  // Needed even with a fresh copy's source just decoded, as an earlier play leaves the reader
  // anywhere.
  reader_->Seek(0);
  writeCursor_ = 0;
  decoded_ = 0;
  chunksQueued_ = 0;
  // Filled before the start, so the ring has sound to play until the first mark wakes the worker.
  for (int i = 0; i < kChunksKeptFull; ++i) FillChunk();
  return buffer_->Play(true);
}

bool SoundBuffer::Stop() {
  LockGuard g(lock_);
  return buffer_ && buffer_->Stop();
}

bool SoundBuffer::IsPlaying() {
  LockGuard g(lock_);
  return buffer_ && buffer_->IsPlaying();
}

bool SoundBuffer::SetVolume(int32_t volume) {
  LockGuard g(lock_);
  return buffer_ && buffer_->SetVolume(volume);
}

bool SoundBuffer::GetVolume(int32_t* volume) {
  LockGuard g(lock_);
  if (!buffer_) return false;
  *volume = buffer_->Volume();
  return true;
}

// Fills the chunk at writeCursor_ and moves on to the next; the caller holds lock_. A loop count
// of 2 wraps at loopEnd_ twice, going 2, 1, 0, and the third pass runs on to total_. A count of -1
// is not lowered, so it wraps without end.
bool SoundBuffer::FillChunk() {
  std::span<uint8_t> span = buffer_->Lock(writeCursor_, chunkBytes_);
  if (span.empty()) return false;
  const uint32_t align = format_.blockAlign;
  uint32_t written = 0;
  bool wrappedWithoutData = false;
  while (written < chunkBytes_) {
    if (loopsLeft_ != 0 && (decoded_ == loopEnd_ || reader_->IsEnd())) {
      // An empty loop cannot be repeated: an endless one stops filling, a counted one plays on to
      // total_ without looping.
      if (loopStart_ >= loopEnd_) {
        if (loopsLeft_ <= 0) break;
        loopsLeft_ = 0;
      }
      // A loop that yields nothing would wrap forever with the lock held.
      if (wrappedWithoutData) break;
      if (!reader_->Seek(loopStart_ / align)) break;
      decoded_ = loopStart_;
      if (loopsLeft_ > 0) --loopsLeft_;
      wrappedWithoutData = true;
    }
    uint32_t want = (loopsLeft_ != 0 ? loopEnd_ : total_) - decoded_;
    want = std::min(want, chunkBytes_ - written);
    if (want == 0) break;
    if (loopsLeft_ == 0 && reader_->IsEnd()) break;
    uint32_t got = 0;
    if (!reader_->Read(span.data() + written, want, &got)) break;
    // An empty read is tolerated only when loops remain and the reader is at its end; the next
    // pass then wraps.
    if (got == 0 && (loopsLeft_ == 0 || !reader_->IsEnd())) break;
    if (got > 0) wrappedWithoutData = false;
    written += got;
    decoded_ += got;
  }
  // Chunks of pure silence are not counted, so the count reaches 0 once the last chunk with sound
  // has played.
  if (written > 0) ++chunksQueued_;
  // Pads with silence, or the ring would replay old sound; 8-bit PCM is unsigned, with its
  // midpoint at 0x80.
  if (written < chunkBytes_)
    std::memset(span.data() + written, format_.bitsPerSample == 8 ? 0x80 : 0x00, chunkBytes_ - written);
  writeCursor_ += chunkBytes_;
  if (writeCursor_ >= bufferBytes_) writeCursor_ = 0;
  buffer_->Unlock();
  return true;
}

void SoundBuffer::WorkerLoop() {
  for (;;) {
    const int r = platform::WaitForAny({notifyEvent_.get(), stopEvent_.get()});
    if (r == platform::kWaitFailed || r == 1) return;
    if (r != 0) continue;
    LockGuard g(lock_);
    if (!buffer_) return;
    // A mark means one chunk has been played. The drained test comes before the refill, which
    // could raise the count again.
    if (chunksQueued_ > 0) --chunksQueued_;
    // A stream cut short by a read error counts as drained once the source is at its end.
    if (chunksQueued_ == 0 && loopsLeft_ == 0 && (decoded_ == total_ || reader_->IsEnd())) buffer_->Stop();
    if (chunksQueued_ < kChunksKeptFull) FillChunk();
  }
}

void SoundBuffer::CloseEvents() {
  LockGuard g(lock_);
  if (stopEvent_) {
    // The pulse comes before the close; WorkerLoop returns when the stop event wakes it.
    stopEvent_->Pulse();
    stopEvent_->Close();
  }
  if (notifyEvent_) notifyEvent_->Close();
}

// Returns 0 when the worker has ended or none was running, 1 when the join failed and 2 when
// called on the worker itself, which cannot join itself. Call it without lock_: the worker may be
// waiting for that lock, and the join would never return.
int SoundBuffer::StopThread() {
  CloseEvents();
  if (!thread_ || !thread_->IsRunning()) return 0;
  if (thread_->IsCurrent()) return 2;
  std::unique_ptr<platform::Thread> worker = std::move(thread_);
  return worker->Join() ? 0 : 1;
}
