#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sync/AutoResetEvent.h"

namespace platform {

class AudioBuffer;

// Mixes every playing buffer into 44100 Hz 16-bit stereo: buffers at that rate frame for
// frame, others through a windowed-sinc resampler; mono spread to both sides, 8-bit
// widened, gain applied, the sum clipped.
class AudioMixer {
 public:
  std::mutex& Mutex() { return mutex_; }

  // With the lock held. Mixes frames output frames into out (interleaved stereo) and
  // collects the events whose positions the play cursors reached.
  void MixLocked(int16_t* out, uint32_t frames, std::vector<std::shared_ptr<AutoResetEvent>>& reached);
  // With the lock held: output frames until the first play cursor reaches a
  // notification (at least 1, at most cap).
  uint32_t FramesToNextNotificationLocked(uint32_t cap) const;

  // Mixes and signals at once (a real-time driver).
  void Mix(int16_t* out, uint32_t frames);

 private:
  friend class AudioBuffer;
  void MixBuffer(AudioBuffer& b, int32_t* acc, uint32_t frames,
                 std::vector<std::shared_ptr<AutoResetEvent>>& reached);
  // Frames from f (inside the ring) that are all readable or all silent (a span given out
  // to a writer sounds as silence), at most max and never past the ring's end.
  static uint32_t RunAt(const AudioBuffer& b, uint32_t f, uint32_t max, bool* silent);
  // Each returns the whole frames the play cursor moved.
  uint64_t MixAtMixRate(AudioBuffer& b, int32_t* acc, uint32_t frames);
  uint64_t MixResampled(AudioBuffer& b, int32_t* acc, uint32_t frames);
  std::mutex mutex_;
  std::vector<AudioBuffer*> buffers_;
  std::vector<int32_t> acc_;
  std::vector<int16_t> wide_;  // a run widened to 16-bit stereo
  std::vector<float> in_;      // the resampler's input and output
  std::vector<float> out_;
};

}  // namespace platform
