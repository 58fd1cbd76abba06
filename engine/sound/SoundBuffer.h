#pragma once
// A sound streamed through a ring of 16 chunks: the device signals the end of each chunk
// and a worker thread decodes the next one from the source.
#include <cstdint>
#include <memory>

#include "engine/sound/AudioSource.h"
#include "engine/sound/DecodedCopy.h"
#include "engine/sound/PcmFormat.h"
#include "engine/sound/SoundBufferBase.h"
#include "platform/audio/AudioDevice.h"
#include "platform/sync/AutoResetEvent.h"
#include "platform/sync/Lock.h"
#include "platform/sync/Thread.h"

class SoundBuffer : public SoundBufferBase {
 public:
  static constexpr uint32_t kChunks = 16;
  static constexpr int32_t kChunksKeptFull = 15;

  SoundBuffer();
  ~SoundBuffer() override;
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Makes the ring, its notifications, the events and the worker. The source is not
  // owned and must outlive the buffer.
  bool Create(platform::AudioDevice* device, AudioSource* source);
  // Restarts the stream from its beginning and plays.
  bool Play() override;
  bool Stop() override;
  bool IsPlaying() override;
  bool SetVolume(int32_t volume) override;
  bool GetVolume(int32_t* volume) override;
  bool IsCreated() const { return buffer_ != nullptr; }

  // 0 ended (or none), 1 the wait failed, 2 called on the worker itself.
  int StopThread();
  void CloseEvents();

  // The lock under which the source may be asked things while the worker runs.
  platform::Lock& GetLock() { return lock_; }

  // Bytes per chunk: 3/16 s, whole frames.
  static uint32_t ChunkBytesFor(const PcmFormat& format);

 private:
  bool FillChunk();
  void WorkerLoop();

  platform::Lock lock_;
  AudioSource* source_ = nullptr;
  // What the ring is filled from: the source, or for a sound shorter than a chunk its
  // copy, decoded at the first play.
  AudioSource* reader_ = nullptr;
  std::unique_ptr<DecodedCopy> copy_;
  std::shared_ptr<platform::AudioBuffer> buffer_;
  uint32_t bufferBytes_ = 0;
  uint32_t chunkBytes_ = 0;
  std::shared_ptr<platform::AutoResetEvent> notifyEvent_;
  std::shared_ptr<platform::AutoResetEvent> stopEvent_;
  PcmFormat format_{};
  std::unique_ptr<platform::Thread> thread_;
  uint32_t writeCursor_ = 0;
  uint32_t decoded_ = 0;
  uint32_t loopStart_ = 0;
  uint32_t loopEnd_ = 0;
  uint32_t total_ = 0;
  int32_t loopsLeft_ = 0;
  int32_t chunksQueued_ = 0;
};
