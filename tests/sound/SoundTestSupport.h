#pragma once
// A sound session for the tests: a temporary game folder, the headless backend with
// its virtual clock and recorded boxes, and the manual (or another) audio device.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/AudioSource.h"
#include "platform/audio/ManualAudioDevice.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/FixtureFiles.h"

namespace soundtest {

// Decodes a whole Ogg Vorbis file from memory with plain ov_read.
std::vector<int16_t> DecodeAll(const std::vector<uint8_t>& ogg);
std::vector<uint8_t> MakeOgg(uint32_t frames, int channels = 2, long rate = 44100, uint32_t seed = 1);
using testing_support::WriteFile;
// A "PACKDAT." archive of stored entries, in the given order.
std::vector<uint8_t> MakeArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);

class SoundSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the device through InitDirectSound with the given factory (manual by default).
  void StartDevice(platform::AudioDeviceFactory factory = {});

  std::filesystem::path folder_;
  platform::HeadlessBackend* backend_ = nullptr;
  platform::ManualAudioDevice* device_ = nullptr;  // when the manual device is used
};

// An in-memory source of raw PCM, with faults to switch on.
class FakeSource : public AudioSource {
 public:
  FakeSource(std::vector<uint8_t> pcm, uint16_t channels, uint32_t rate, uint16_t bits);
  void Close() override {}
  bool IsOpen() override { return true; }
  bool Read(void* buf, uint32_t bytes, uint32_t* got) override;
  bool Seek(uint32_t sample) override;
  int64_t Tell() override { return pos_ / format_.blockAlign; }
  bool IsEnd() override { return end_; }
  PcmFormat* GetFormat(PcmFormat* out) override {
    *out = format_;
    return out;
  }
  uint32_t GetLength() override { return length_; }
  uint32_t GetLoopStart() override { return 0; }
  uint32_t GetLoopEnd() override { return GetLength(); }
  int32_t GetLoopCount() override { return loops_; }
  bool IsLong() override { return GetLength() > 44100; }

  int32_t loops_ = 0;
  uint32_t length_;              // frames reported
  uint32_t failReadAt_ = ~0u;    // a read reaching this byte stops there (the stream ends)
  bool emptyAfterSeek_ = false;  // every read after a loop seek yields nothing
  int seeks_ = 0;

 private:
  std::vector<uint8_t> pcm_;
  PcmFormat format_{};
  uint32_t pos_ = 0;
  bool end_ = false;
  bool seeked_ = false;
};

}  // namespace soundtest
