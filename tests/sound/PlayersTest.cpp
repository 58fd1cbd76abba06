/*
 * Plays sounds through the music, effect and voice players on a device that the tests advance by
 * hand, and compares the captured samples with the decoded file. Fades run on the backend's clock:
 * a test sets the time, calls RunDueTimers and reads the volume from the buffer. Failures are seen
 * in the message boxes the backend records. The fixture starts a device before each PlayersTest,
 * while the two tests at the end use SoundSession directly to start it their own way.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/files/DataFolders.h"
#include "engine/sound/StoredVolumes.h"
#include "engine/sound/SoundBoxes.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Text.h"
#include "platform/sync/PeriodicTimer.h"
#include "tests/sound/SoundTestSupport.h"

using soundtest::SoundSession;

namespace {
// 8269 frames of 4 bytes, the step by which the tests advance the device.
constexpr uint32_t kChunkFrames = 33076 / 4;

class PlayersTest : public SoundSession {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests use device_ without
  // checking it.
  void SetUp() override {
    SoundSession::SetUp();
    StartDevice();
    ASSERT_NE(device_, nullptr);
  }
  std::vector<uint8_t> PutSound(const std::string& folder, const std::string& name, uint32_t frames,
                                uint32_t seed = 1) {
    auto ogg = soundtest::MakeOgg(frames, 2, 44100, seed);
    soundtest::WriteFile(folder_ / folder / name, ogg);
    return ogg;
  }
  // 1 lies above the top volume of 0, so a failed read cannot pass for a real one.
  int32_t VolumeOf(OggSound& s) {
    int32_t v = 1;
    EXPECT_TRUE(s.Buffer()->GetVolume(&v));
    return v;
  }
  size_t Boxes() const { return backend_->Boxes().size(); }
};
}  // namespace

// The volume is 2000 x log10(percent / 100), cut toward zero: 80 % gives -193.8 and so -193. Zero
// and below go to the floor, -10000.
TEST(SoundVolume, PercentToHundredthsOfADecibel) {
  const std::pair<int32_t, int32_t> cases[] = {{0, -10000}, {1, -4000}, {10, -2000}, {50, -602},
                                               {80, -193},  {100, 0},   {-5, -10000}};
  for (auto [percent, volume] : cases) EXPECT_EQ(OggSound::PercentToVolume(percent), volume) << percent;
}

TEST(SoundBoxTexts, TextsAndCaptions) {
  using platform::Utf8ToSjis;
  EXPECT_EQ(DeviceFailedText(), Utf8ToSjis("DirectSound初期化失敗"));
  EXPECT_EQ(DeviceFailedCaption(), "error");
  EXPECT_EQ(OggOpenCaption(), "Error:OggOpen");
  const std::string path = Utf8ToSjis("Z:\\game\\bgm\\曲.ogg");
  EXPECT_EQ(CannotOpenText(path), Utf8ToSjis("\"Z:\\game\\bgm\\曲.ogg\"が開けない"));
  EXPECT_EQ(NoSoundBufferText(path), Utf8ToSjis("\"Z:\\game\\bgm\\曲.ogg\"のSoundBufferを作れなかった"));
  const std::string longPath(1000, 'a');  // far past the old 260-byte buffer
  EXPECT_EQ(CannotOpenText(longPath), "\"" + longPath + "\"" + Utf8ToSjis("が開けない"));
}

TEST_F(PlayersTest, MusicWithLoopsPlaysTheDecodedStreamThenSilence) {
  const auto ogg = PutSound("bgm", "m01.ogg", 20000);
  BgmSound bgm;
  ASSERT_TRUE(bgm.OpenByName(0, "m01.ogg"));
  bgm.SetVolume(100);
  // The count is of repeats after the first pass, so 2 gives three passes of 20000 frames. The 12
  // chunks are 99228 frames, which leaves 39228 of silence to check.
  ASSERT_TRUE(bgm.OggSound::Play(2));
  device_->Advance(12 * kChunkFrames);
  EXPECT_FALSE(bgm.Buffer()->IsPlaying());
  const auto decoded = soundtest::DecodeAll(ogg);
  ASSERT_EQ(decoded.size(), 40000u);
  const auto& got = device_->Captured();
  for (int t = 0; t < 3; ++t)
    ASSERT_TRUE(std::equal(decoded.begin(), decoded.end(), got.begin() + t * decoded.size())) << t;
  for (size_t i = 3 * decoded.size(); i < got.size(); ++i) ASSERT_EQ(got[i], 0) << i;
  EXPECT_NEAR(bgm.GetTotalTime(), 20000 / 44100.0, 1e-9);
}

TEST_F(PlayersTest, SoundInsideAnArchivePlaysLikeTheLooseFile) {
  const auto first = soundtest::MakeOgg(15000, 2, 44100, 4);
  const auto second = soundtest::MakeOgg(15000, 2, 44100, 5);
  // The entries are made from different seeds, and the lookup ignores case: a.ogg finds A.OGG.
  soundtest::WriteFile(folder_ / "se.dat", soundtest::MakeArchive({{"A.OGG", first}, {"B.OGG", second}}));
  std::filesystem::create_directories(folder_ / "se");
  SeSound packed;
  ASSERT_TRUE(packed.OpenByName("a.ogg"));
  ASSERT_TRUE(packed.Play(false));
  device_->Advance(6 * kChunkFrames);
  const std::vector<int16_t> fromArchive = device_->Captured();
  packed.Stop();

  // The loose file is written only now, so the first capture must have come from the archive.
  soundtest::WriteFile(folder_ / "se" / "a.ogg", first);
  device_->ClearCaptured();
  SeSound loose;
  ASSERT_TRUE(loose.OpenByName("a.ogg"));
  ASSERT_TRUE(loose.Play(false));
  device_->Advance(6 * kChunkFrames);
  EXPECT_EQ(device_->Captured(), fromArchive);
  const auto decoded = soundtest::DecodeAll(first);
  EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), fromArchive.begin()));
}

TEST_F(PlayersTest, EffectsLoopOrPlayOnceAndVoicesReportTheirEnd) {
  PutSound("se", "se01.ogg", 3000);
  PutSound("voice", "v01.ogg", 3000);
  SeSound se;
  ASSERT_TRUE(se.OpenByName("se01.ogg"));
  ASSERT_TRUE(se.Play(true));
  VoiceSound voice;
  ASSERT_TRUE(voice.OpenByName("v01.ogg"));
  ASSERT_TRUE(voice.Play(false));
  EXPECT_FALSE(voice.IsFinished());
  // 165380 frames pass, some 55 times the length of either sound: the voice has ended and the
  // looping effect goes on.
  device_->Advance(20 * kChunkFrames);
  EXPECT_TRUE(voice.IsFinished());
  EXPECT_TRUE(se.Buffer()->IsPlaying());
  EXPECT_EQ(VolumeOf(se), 0);  // the stored 100 %
  EXPECT_TRUE(se.SetVolumeAndStore(50));
  EXPECT_EQ(SeStoredVolume.load(), 50);
  EXPECT_EQ(VolumeOf(se), -602);
  EXPECT_EQ(Boxes(), 0u);
}

TEST_F(PlayersTest, OpenFailuresShowTheirBox) {
  PutSound("voice", "v01.ogg", 1000);
  VoiceSound missing;
  EXPECT_FALSE(missing.OpenByName("nothere.ogg"));
  // A player whose file did not open counts as finished and refuses to play.
  EXPECT_TRUE(missing.IsFinished());
  EXPECT_FALSE(missing.Play(false));
  ASSERT_EQ(Boxes(), 1u);
  std::string dir;
  TheDataFolders->GetFolderPath(&dir, kFolderVoices);
  EXPECT_EQ(backend_->Boxes()[0].text, CannotOpenText(dir + "nothere.ogg"));
  EXPECT_EQ(backend_->Boxes()[0].caption, "Error:OggOpen");

  VoiceSound twice;
  ASSERT_TRUE(twice.OpenByName("v01.ogg"));
  EXPECT_FALSE(twice.OpenByName("v01.ogg"));  // one file per player
  EXPECT_EQ(Boxes(), 2u);

  // With thread starts failing, the file itself can still be opened, so the box is the one about
  // the sound buffer.
  platform::Thread::FailStartsForTesting(true);
  VoiceSound noWorker;
  EXPECT_FALSE(noWorker.OpenByName("v01.ogg"));
  ASSERT_EQ(Boxes(), 3u);
  EXPECT_EQ(backend_->Boxes()[2].text, NoSoundBufferText(dir + "v01.ogg"));
  EXPECT_TRUE(noWorker.IsFinished());
}

// The rate drops from 44100 to 22050 Hz in the second stream. The player shows the same box as for
// a missing file and then refuses to play.
TEST_F(PlayersTest, AChainedFileThatChangesItsFormatIsRefusedWithTheOpenBox) {
  auto chain = soundtest::MakeOgg(20000, 2, 44100, 1);
  const auto tail = soundtest::MakeOgg(20000, 2, 22050, 2);
  chain.insert(chain.end(), tail.begin(), tail.end());
  soundtest::WriteFile(folder_ / "bgm" / "chain.ogg", chain);
  BgmSound bgm;
  EXPECT_FALSE(bgm.OpenByName(0, "chain.ogg"));
  ASSERT_EQ(Boxes(), 1u);
  std::string dir;
  TheDataFolders->GetFolderPath(&dir, kFolderMusic);
  EXPECT_EQ(backend_->Boxes()[0].text, CannotOpenText(dir + "chain.ogg"));
  EXPECT_EQ(backend_->Boxes()[0].caption, "Error:OggOpen");
  EXPECT_FALSE(bgm.Play(true));
}

TEST_F(PlayersTest, VeryShortEffectsLoopSeamlessly) {
  for (uint32_t frames : {1u, 5u, 64u}) {
    const std::string name = "s" + std::to_string(frames) + ".ogg";
    const auto decoded = soundtest::DecodeAll(PutSound("se", name, frames, frames));
    ASSERT_EQ(decoded.size(), frames * 2u);
    device_->ClearCaptured();
    SeSound se;
    ASSERT_TRUE(se.OpenByName(name));
    ASSERT_TRUE(se.Play(true));
    // In 16538 output frames the one-frame sound repeats 16538 times, so the source must wrap many
    // times within a chunk. The capture was cleared first, so it lines up with decoded[0].
    device_->Advance(2 * kChunkFrames);
    const auto& got = device_->Captured();
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], decoded[i % decoded.size()]) << frames << " " << i;
  }
}

TEST_F(PlayersTest, FadeInFollowsTheClockAndItsTimerEnds) {
  PutSound("bgm", "m01.ogg", 50000);
  BgmSound bgm;
  ASSERT_TRUE(bgm.OpenByName(0, "m01.ogg"));
  BgmSound::SetMasterVolume(80);
  backend_->SetTime(5000);
  ASSERT_EQ(bgm.FadeIn(2000), 0);
  EXPECT_EQ(VolumeOf(bgm), -10000);  // the first tick at once: 0 %
  ASSERT_NE(bgm.Timer(), 0u);
  // The volume is 80 % x elapsed / 2000, cut to a whole percent: 250 ms gives 10, and 1990 ms
  // gives 79.6, so 79.
  const std::pair<uint32_t, int32_t> curve[] = {{250, 10}, {500, 20}, {1000, 40}, {1500, 60}, {1990, 79}};
  for (auto [ms, percent] : curve) {
    backend_->SetTime(5000 + ms);
    platform::RunDueTimers();
    EXPECT_EQ(VolumeOf(bgm), OggSound::PercentToVolume(percent)) << ms;
    EXPECT_TRUE(bgm.IsFadingIn());
  }
  backend_->SetTime(7010);
  platform::RunDueTimers();
  EXPECT_EQ(VolumeOf(bgm), OggSound::PercentToVolume(80));
  // Full volume was reached by 7010, but the timer outlives it. At 7100 one RunDueTimers call
  // covers both the tick that ends the fade and the one that removes the timer.
  backend_->SetTime(7019);
  platform::RunDueTimers();
  EXPECT_NE(bgm.Timer(), 0u);
  backend_->SetTime(7100);
  platform::RunDueTimers();  // past the end the fade stops, and the tick after kills the timer
  EXPECT_FALSE(bgm.IsFadingIn());
  EXPECT_EQ(VolumeOf(bgm), OggSound::PercentToVolume(80));
  EXPECT_EQ(bgm.Timer(), 0u);
}

TEST_F(PlayersTest, FadeOutEndsSilentButPlaying) {
  PutSound("bgm", "m01.ogg", 50000);
  BgmSound bgm;
  ASSERT_TRUE(bgm.OpenByName(0, "m01.ogg"));
  ASSERT_TRUE(bgm.Play(true));
  backend_->SetTime(1000);
  ASSERT_EQ(bgm.FadeOut(1000), 0);
  backend_->SetTime(1500);
  platform::RunDueTimers();
  EXPECT_EQ(VolumeOf(bgm), OggSound::PercentToVolume(50));
  backend_->SetTime(2100);
  platform::RunDueTimers();
  EXPECT_EQ(VolumeOf(bgm), -10000);
  // The fade only lowers the volume to the floor; stopping the player is a separate call.
  EXPECT_TRUE(bgm.Buffer()->IsPlaying());
}

TEST_F(PlayersTest, ShortAndZeroFadesStillReachTheirTarget) {
  PutSound("bgm", "m01.ogg", 50000);
  BgmSound bgm;
  ASSERT_TRUE(bgm.OpenByName(0, "m01.ogg"));
  BgmSound::SetMasterVolume(100);
  // 0 ms: the target at once, no timer, no division.
  EXPECT_EQ(bgm.FadeOut(0), 0);
  EXPECT_EQ(VolumeOf(bgm), -10000);
  EXPECT_EQ(bgm.Timer(), 0u);
  EXPECT_EQ(bgm.FadeIn(0), 0);
  EXPECT_EQ(VolumeOf(bgm), 0);
  // 50 ms: a period of 1 ms, not 0.
  backend_->SetTime(100);
  ASSERT_EQ(bgm.FadeOut(50), 0);
  // 25 of 50 ms is half way, so 50 %. At 160 the fade is 10 ms over and its timer is gone too.
  backend_->SetTime(125);
  platform::RunDueTimers();
  EXPECT_EQ(VolumeOf(bgm), OggSound::PercentToVolume(50));
  backend_->SetTime(160);
  platform::RunDueTimers();
  EXPECT_EQ(VolumeOf(bgm), -10000);
  EXPECT_EQ(bgm.Timer(), 0u);
}

TEST_F(PlayersTest, FailedTimerLeavesTheFirstTicksVolume) {
  PutSound("bgm", "m01.ogg", 50000);
  BgmSound bgm;
  ASSERT_TRUE(bgm.OpenByName(0, "m01.ogg"));
  BgmSound::SetMasterVolume(70);
  platform::FailTimerStartsForTesting(true);
  // The first tick runs even though the timer cannot start, so the call returns 1 with the volume
  // set for no time elapsed: the full 70 %. No later tick comes, and the music stays audible.
  EXPECT_EQ(bgm.FadeOut(1000), 1);
  EXPECT_EQ(VolumeOf(bgm), OggSound::PercentToVolume(70));
  EXPECT_EQ(bgm.Timer(), 0u);
}

TEST_F(PlayersTest, SlotsReplaceTheirPlayer) {
  PutSound("bgm", "m01.ogg", 50000);
  PutSound("se", "se01.ogg", 1000);
  BgmSound* first = ReplaceBgm("m01.ogg", false, 60, true);
  ASSERT_EQ(CurrentBgm.get(), first);
  EXPECT_EQ(BgmMasterVolume.load(), 60);
  EXPECT_TRUE(first->Buffer()->IsPlaying());
  first->FadeOut(1000);
  // The slot lets go of the first player in the middle of its fade; its pointer must not be used
  // from here on.
  BgmSound* second = ReplaceBgm("m01.ogg", false, 40, false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(CurrentBgm.get(), second);
  EXPECT_EQ(ReplaceBgm("m01.ogg", true, 40, false), nullptr);  // switched off: the old one still goes
  EXPECT_EQ(CurrentBgm, nullptr);

  ASSERT_NE(ReplaceSe(2, "se01.ogg", false, 30, true), nullptr);
  EXPECT_EQ(SeStoredVolume.load(), 30);
  // Slot 2 was accepted, but 3 gives null without a box. The one box counted below comes from the
  // missing voice, which still gets a player in its slot.
  EXPECT_EQ(ReplaceSe(3, "se01.ogg", false, 30, true), nullptr);
  ASSERT_NE(ReplaceVoice("missing.ogg", false, 90, false), nullptr);
  EXPECT_TRUE(CurrentVoice->IsFinished());
  EXPECT_EQ(Boxes(), 1u);
  DeleteAllSounds();
  EXPECT_FALSE(CurrentVoice || SeChannel[2]);
}

// PlayersTest would already have started a working device, hence the plain session. The factory
// returns null, yet ReplaceBgm still makes a player: its Play fails, Stop succeeds and FadeIn
// returns 0.
TEST_F(SoundSession, FailingDeviceShowsOneBoxThenRunsSilent) {
  soundtest::WriteFile(folder_ / "bgm" / "m01.ogg", soundtest::MakeOgg(1000));
  StartDevice([] { return std::unique_ptr<platform::AudioDevice>(); });
  ASSERT_EQ(backend_->Boxes().size(), 1u);
  EXPECT_EQ(backend_->Boxes()[0].text, DeviceFailedText());
  EXPECT_EQ(backend_->Boxes()[0].caption, "error");
  EXPECT_EQ(TheSoundDevice().Device(), nullptr);
  BgmSound* bgm = ReplaceBgm("m01.ogg", false, 50, true);
  ASSERT_NE(bgm, nullptr);
  EXPECT_FALSE(bgm->OggSound::Play(0));
  EXPECT_TRUE(bgm->Stop());
  EXPECT_EQ(bgm->FadeIn(100), 0);
  EXPECT_EQ(backend_->Boxes().size(), 1u);  // no box per sound
  EXPECT_FALSE(InitDirectSound(0));
}

// Getting the same pointer back shows that the device was kept; the call still succeeds and
// changes the owner window to 7.
TEST_F(SoundSession, SecondInitOnlyUpdatesTheOwner) {
  StartDevice();
  platform::AudioDevice* first = TheSoundDevice().Device();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(InitDirectSound(7));
  EXPECT_EQ(SoundOwnerWindow, 7u);
  EXPECT_EQ(TheSoundDevice().Device(), first);
  EXPECT_EQ(backend_->Boxes().size(), 0u);
}
