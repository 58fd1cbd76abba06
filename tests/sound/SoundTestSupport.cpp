/*
 * Sets up and tears down the process-wide state that the sound tests share, and makes their input
 * data. SetUp installs a temporary game folder, a headless backend, manual timers and full
 * volumes; StartDevice then opens the audio device, and TearDown undoes it all in an order that
 * lets sounds go before their device. FakeSource serves PCM from memory with faults on demand,
 * while DecodeAll gives a reference decoding to compare with.
 */
#include "tests/sound/SoundTestSupport.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

#include "engine/files/DataFolders.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Files.h"
#include "platform/sync/PeriodicTimer.h"
#include "platform/sync/Thread.h"
#include "tests/support/TempGameFolder.h"
#include "tools/ogg/OggWriter.h"
#include "tools/pack/PackWriter.h"

namespace soundtest {
namespace {
struct MemStream {
  const std::vector<uint8_t>* data;
  size_t pos = 0;
};
// Works like fread: a short count near the end and 0 at the end, which vorbisfile takes as end of
// file.
size_t MemRead(void* p, size_t s, size_t n, void* d) {
  auto* m = static_cast<MemStream*>(d);
  const size_t want = std::min(s * n, m->data->size() - m->pos);
  std::memcpy(p, m->data->data() + m->pos, want);
  m->pos += want;
  return want / s;
}
int MemSeek(void* d, ogg_int64_t off, int whence) {
  auto* m = static_cast<MemStream*>(d);
  int64_t t = whence == SEEK_SET ? off
              : whence == SEEK_CUR ? static_cast<int64_t>(m->pos) + off
                                   : static_cast<int64_t>(m->data->size()) + off;
  // The end itself is a valid target, since vorbisfile seeks there to learn the length. A refused
  // seek leaves the position as it was.
  if (t < 0 || t > static_cast<int64_t>(m->data->size())) return -1;
  m->pos = static_cast<size_t>(t);
  return 0;
}
long MemTell(void* d) { return static_cast<long>(static_cast<MemStream*>(d)->pos); }
}  // namespace

std::vector<int16_t> DecodeAll(const std::vector<uint8_t>& ogg) {
  MemStream m{&ogg};
  OggVorbis_File vf;
  std::vector<int16_t> out;
  // There is no close callback, as the stream lives on this stack and owns nothing. Data that
  // can't be opened gives an empty result.
  if (ov_open_callbacks(&m, &vf, nullptr, 0, ov_callbacks{MemRead, MemSeek, nullptr, MemTell}) < 0) return out;
  char buf[8192];
  int section;
  long n;
  // Asks for little-endian, 16-bit, signed samples; n counts bytes, not samples. A negative n, an
  // error or a gap in the data, ends the loop just as the end does.
  while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0)
    out.insert(out.end(), reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf + n));
  ov_clear(&vf);
  return out;
}

std::vector<uint8_t> MakeOgg(uint32_t frames, int channels, long rate, uint32_t seed) {
  auto pcm = oggwriter::MakeTone(frames, channels, rate, 440.0 + seed * 50, seed);
  return oggwriter::EncodeOggVorbis(pcm, channels, rate, 0.3f, 0x4f535452 + seed);  // chains join apart
}

std::vector<uint8_t> MakeArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  PackWriter writer;
  for (const auto& [name, bytes] : entries) writer.Add(name, bytes);
  return writer.Build();
}

void SoundSession::SetUp() {
  folder_ = testing_support::TempGameFolder::MakeTempFolder("ostrel-sound");
  platform::SetGameFolder(folder_);
  auto backend = std::make_unique<platform::HeadlessBackend>();
  // The platform takes ownership below; this plain pointer is good until ClearBackend.
  backend_ = backend.get();
  platform::SetBackend(std::move(backend));
  platform::SetManualTimers(true);
  TheDataFolders = std::make_unique<DataFolders>();
  TheDataFolders->ResolveAll();
  // The volumes are static and would otherwise carry over from an earlier test.
  SeSound::SetStoredVolume(100);
  VoiceSound::SetStoredVolume(100);
  BgmSound::SetMasterVolume(100);
}

void SoundSession::StartDevice(platform::AudioDeviceFactory factory) {
  if (!factory) {
    // Runs when the device is opened, and only then is device_ set; with a caller's own factory it
    // isn't touched. The lambda holds `this`, so TearDown must drop the factory before the fixture
    // dies.
    factory = [this] {
      auto d = std::make_unique<platform::ManualAudioDevice>();
      device_ = d.get();
      return d;
    };
  }
  platform::SetAudioDeviceFactory(std::move(factory));
  InitDirectSound(1);
}

void SoundSession::TearDown() {
  DeleteAllSounds();
  ReleaseSoundDevice();
  platform::SetAudioDeviceFactory({});
  platform::SetManualTimers(false);
  // The fault switches are global, so they are cleared here even for tests that never set them.
  platform::Thread::FailStartsForTesting(false);
  platform::FailTimerStartsForTesting(false);
  TheDataFolders.reset();
  platform::ClearBackend();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

FakeSource::FakeSource(std::vector<uint8_t> pcm, uint16_t channels, uint32_t rate, uint16_t bits)
    : pcm_(std::move(pcm)) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  format_ = PcmFormat{1, channels, rate, rate * align, align, bits};
  // A trailing part of a frame is not counted in the length.
  length_ = static_cast<uint32_t>(pcm_.size() / align);
}

bool FakeSource::Read(void* buf, uint32_t bytes, uint32_t* got) {
  uint32_t n = std::min<uint32_t>(bytes, static_cast<uint32_t>(pcm_.size()) - pos_);
  if (emptyAfterSeek_ && seeked_) n = 0;
  // Cuts a read that would cross the failure point. With reads of 33076 bytes and a limit of
  // 200000, six pass whole and the seventh gets 1544.
  if (failReadAt_ != ~0u && pos_ + n > failReadAt_) n = failReadAt_ > pos_ ? failReadAt_ - pos_ : 0;
  std::memcpy(buf, pcm_.data() + pos_, n);
  pos_ += n;
  // A read that ends exactly at the last byte is not short, so the end shows only on the next one.
  if (n < bytes) end_ = true;
  if (got) *got = n;
  return true;
}

bool FakeSource::Seek(uint32_t sample) {
  ++seeks_;
  if (sample > length_) return false;
  pos_ = sample * format_.blockAlign;
  end_ = false;
  // The first seek to 0 is the initial rewind and doesn't count; a later one, or one to another
  // frame, is taken as a loop seek.
  seeked_ = sample != 0 || seeks_ > 1;
  return true;
}

}  // namespace soundtest
