/*
 * Streams interleaved float frames through a speex resampler that ends at the mix rate. If setup
 * fails, the state stays null, and Process then takes and gives nothing. Otherwise the constructor
 * ends in Reset, so a new object and a reset one start alike.
 */
#include "platform/audio/SincResampler.h"

#include <speex/speex_resampler.h>

#include <numeric>

#include "platform/audio/AudioFormat.h"

namespace platform {

// A rate of half the mix rate gives a denominator of 2 and so quality 5.
int SincResampler::QualityFor(uint32_t rate) {
  // Speex keeps a table per phase while the ratio's denominator is at most its
  // oversampling (16 at these qualities).
  const uint32_t denominator = kMixRate / std::gcd(rate, kMixRate);
  return denominator <= 16 ? 5 : 3;
}

SincResampler::SincResampler(uint32_t channels, uint32_t rate, int quality) {
  int err = 0;
  state_ = speex_resampler_init(channels, rate, kMixRate, quality, &err);
  if (!state_) return;
  if (err != RESAMPLER_ERR_SUCCESS) {
    speex_resampler_destroy(state_);
    state_ = nullptr;
    return;
  }
  const int latency = speex_resampler_get_input_latency(state_);
  lookahead_ = latency > 0 ? static_cast<uint32_t>(latency) : 0;
  Reset();
}

SincResampler::~SincResampler() {
  if (state_) speex_resampler_destroy(state_);
}

void SincResampler::Reset() {
  if (!state_) return;
  speex_resampler_reset_mem(state_);
  // Must follow the memory reset, which would put the start position back and bring the filter's
  // delay into the output.
  speex_resampler_skip_zeros(state_);
}

uint32_t SincResampler::Process(const float* in, uint32_t inFrames, uint32_t* used, float* out, uint32_t outFrames) {
  spx_uint32_t inLen = inFrames;
  spx_uint32_t outLen = outFrames;
  // Both lengths go in as limits and come back as frames taken and frames made.
  if (!state_ || speex_resampler_process_interleaved_float(state_, in, &inLen, out, &outLen) != RESAMPLER_ERR_SUCCESS) {
    *used = 0;
    return 0;
  }
  *used = inLen;
  return outLen;
}

}  // namespace platform
