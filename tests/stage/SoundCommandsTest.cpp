// The sound commands run from scripts in a headless program on the manual sound device:
// the same-name music rule, music while music is off, the pause before the volume, fades,
// duck, voices at their speaker's volume, the fast-forward rule and the effect channels.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/sound/SoundPlayers.h"
#include "engine/sound/StoredVolumes.h"
#include "games/StoryTables.h"
#include "platform/Keys.h"
#include "tests/stage/StageRun.h"
#include "tools/ogg/OggWriter.h"

namespace {

using namespace stage_test;

// Encodes a stereo tone at 44100 frames a second, so 88200 frames make a two-second piece and
// 22050 frames half a second.
std::vector<uint8_t> Tone(uint32_t frames, double hz) {
  return oggwriter::EncodeOggVorbis(oggwriter::MakeTone(frames, 2, 44100, hz), 2, 44100);
}

// The names are lower case on purpose of the first music test, whose "M05" must not find
// bgm/m05.ogg. The tests tell the pieces apart by name, player and volume; the pitch is not
// checked.
Files Musics() {
  return {{"bgm/m05.ogg", Tone(88200, 330)}, {"bgm/m06.ogg", Tone(88200, 440)}, {"bgm/m07.ogg", Tone(88200, 550)}};
}

// Reads the volume the buffer holds, not the one a command asked for. The result 1 stands for a
// missing sound, a missing buffer or a failed read, so no expected volume may be 1.
int32_t VolumeOf(OggSound* sound) {
  int32_t v = 1;
  if (!sound || !sound->Buffer() || !sound->Buffer()->GetVolume(&v)) return 1;  // not a volume
  return v;
}

// Expected volumes go through the players' own conversion, so the tests can speak in the
// percentages of Settings: 80 is the default for music, 60 for effects, and 40 is ducked music.
int32_t Db(int32_t percent) { return OggSound::PercentToVolume(percent); }

TEST(MusicCommands, MusicOfTheNameNowPlayingGoesOnWhateverItsCase) {
  Options o;
  o.Data = Musics();
  ScriptWriter s;
  // The name gets ".ogg" but keeps its capital, so no file is found. The command still counts as
  // the music now playing, which is what the next command is compared with.
  s.PlayBgm("M05", true);
  s.WaitClick();
  s.PlayBgm("bgm\\m05.OGG", true);
  s.WaitClick();
  s.PlayBgm("m06.ogg", false);
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  // Kept only to compare addresses after the next command; it is not dereferenced, as a command
  // may replace the player.
  const BgmSound* first = CurrentBgm.get();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(run.Application().BgmName, "M05.ogg");
  EXPECT_EQ(run.Story().PlayingBgm, "M05.ogg");
  EXPECT_EQ(VolumeOf(CurrentBgm.get()), 1) << "\"M05\" names no file: the player stays silent";
  ASSERT_EQ(run.Session().Boxes().size(), 1u) << "the player's own box";

  run.Resume();
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(CurrentBgm.get(), first) << "not started again";
  EXPECT_STREQ(run.Application().BgmName, "m05.ogg") << "the name is the command's";
  // BgmName takes the spelling of the newest command, here with the folder dropped and the
  // extension in lower case, while PlayingBgm keeps the spelling of the command that started the
  // piece.
  EXPECT_EQ(run.Story().PlayingBgm, "M05.ogg");

  run.Resume();
  ASSERT_TRUE(run.RunUntil());
  ASSERT_NE(CurrentBgm, nullptr);
  EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
  EXPECT_EQ(run.Story().PlayingBgm, "m06.ogg");
  EXPECT_EQ(VolumeOf(CurrentBgm.get()), Db(80));
}

TEST(MusicCommands, WhileMusicIsOffTheNamesChangeAndNothingPlays) {
  Options o;
  o.Data = Musics();
  o.Config.BgmOff = 1;
  ScriptWriter s;
  s.PlayBgm("m05.ogg", true);
  // Run straight after the first command, so the names checked below can only be the second one's:
  // a fade-in has to record its name while music is off, just as a plain start does.
  s.FadeInBgm(500, "m06.ogg");
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(CurrentBgm, nullptr);
  EXPECT_STREQ(run.Application().BgmName, "m06.ogg");
  EXPECT_EQ(run.Story().PlayingBgm, "m06.ogg");
  EXPECT_TRUE(run.Session().Boxes().empty());
}

TEST(MusicCommands, MusicStartsSilentAndReachesItsVolumeAfterThePause) {
  Options o;
  o.Data = Musics();
  ScriptWriter s;
  // This wait comes before the music so that the clock can be read just before the command runs.
  s.WaitClick();
  s.PlayBgm("m05.ogg", true);
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  const uint32_t before = run.Session().Now();
  run.Resume();
  // One frame runs the music command. A frame is only 8 ms long, so a difference of 80 ms or more
  // must come from a pause inside the command.
  run.Session().Tick(1);
  EXPECT_GE(run.Session().Now() - before, 80u) << "the frame of the command waited";
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(VolumeOf(CurrentBgm.get()), Db(80));
  // The stream plays: its samples reach the device.
  auto* audio = run.Session().Audio();
  ASSERT_NE(audio, nullptr);
  // Drops what the device gathered while the music was still silent, so the peak is taken from
  // newly played samples alone.
  audio->ClearCaptured();
  audio->Advance(4096);
  int peak = 0;
  // The sample is widened to int before abs, because 32768, the size of the lowest 16-bit sample,
  // does not fit in int16_t.
  for (int16_t v : audio->Captured()) peak = std::max(peak, std::abs(int(v)));
  EXPECT_GT(peak, 1000);
}

TEST(MusicCommands, AfterADuckMusicPlaysAtHalfAndAFadeInRisesToTheFullVolume) {
  Options o;
  o.Data = Musics();
  ScriptWriter s;
  s.PlayBgm("m05.ogg", true);
  // Halves the configured 80 to 40 and sets BgmHalved, which outlives this piece: the next PlayBgm
  // starts at 40 too. The fade-in at the end still rises to 80.
  s.DuckBgm();
  s.WaitClick();
  s.PlayBgm("m06.ogg", true);
  s.WaitClick();
  s.FadeInBgm(400, "m07.ogg");
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(VolumeOf(CurrentBgm.get()), Db(40));
  EXPECT_EQ(run.Story().BgmHalved, 1);
  run.Resume();
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(VolumeOf(CurrentBgm.get()), Db(40)) << "every later piece at half";

  run.Resume();
  ASSERT_TRUE(run.RunUntil());
  // The script reaches its click wait while the fade has barely begun, so the volume may be at
  // most a tenth of the final 80.
  EXPECT_LE(VolumeOf(CurrentBgm.get()), Db(8)) << "the fade starts near silence";
  EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
  EXPECT_TRUE(CurrentBgm->IsFadingIn());
  // 60 frames of 8 ms are 480 ms, enough for the whole 400 ms fade.
  run.Session().Tick(60);  // 8 ms a frame
  EXPECT_EQ(VolumeOf(CurrentBgm.get()), Db(80));
  EXPECT_FALSE(CurrentBgm->IsFadingIn());
}

TEST(MusicCommands, FadesAndStop) {
  struct Case {
    uint32_t ms;
    int frames;  // after which the fade has ended
  };
  // A fade of 0 ms must have its full effect at once, without a frame in between. For 300 ms, 45
  // frames of 8 ms give 360 ms, so the fade is over when the volume is read.
  for (const Case c : {Case{0, 0}, Case{300, 45}}) {
    SCOPED_TRACE(c.ms);
    Options o;
    o.Data = Musics();
    ScriptWriter s;
    s.PlayBgm("m05.ogg", true);
    s.FadeOutBgm(c.ms);
    s.WaitClick();
    s.FadeInBgm(c.ms, "m06.ogg");
    s.WaitClick();
    s.StopBgm();
    s.WaitClick();
    StageRun run(o, s);
    ASSERT_TRUE(run.RunUntil());
    // PlayingBgm is emptied by the command itself, before the fade has run its frames, so it does
    // not tell whether the buffer still plays.
    EXPECT_FALSE(run.Story().PlayingBgm.has_value());
    EXPECT_STREQ(run.Application().BgmName, "m05.ogg") << "kept for the save record";
    run.Session().Tick(c.frames);
    EXPECT_EQ(VolumeOf(CurrentBgm.get()), -10000);
    EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying()) << "silent, still playing";

    run.Resume();
    ASSERT_TRUE(run.RunUntil());
    run.Session().Tick(c.frames);
    EXPECT_EQ(VolumeOf(CurrentBgm.get()), Db(80));

    run.Resume();
    ASSERT_TRUE(run.RunUntil());
    ASSERT_NE(CurrentBgm, nullptr) << "stopped, not deleted";
    // A stop differs from a fade-out in two ways: the buffer no longer plays, and BgmName is
    // cleared along with PlayingBgm.
    EXPECT_FALSE(CurrentBgm->Buffer()->IsPlaying());
    EXPECT_FALSE(run.Story().PlayingBgm.has_value());
    EXPECT_EQ(run.Application().BgmName[0], 0);
  }
}

// One voice file for each speaker prefix, in table order, followed by two names that match no
// prefix. The caller relies on this order to find the expected volume by index.
std::vector<std::string> VoiceNames(Program game) {
  std::vector<std::string> names;
  for (const std::string& prefix : SpeakerPrefixTable(game)) names.push_back(prefix + "0001.ogg");
  names.push_back("zzz0001.ogg");
  std::string shouted = names[0];
  shouted[0] = char(std::toupper(shouted[0]));
  names.push_back(shouted);  // the prefix compared exactly: another speaker
  return names;
}

TEST(VoiceCommand, EachVoicePlaysAtItsSpeakersVolume) {
  for (Program game : {Program::First, Program::Second}) {
    SCOPED_TRACE(int(game));
    const std::vector<std::string> names = VoiceNames(game);
    Options o;
    o.Game = game;
    // The paths are the same for both programs; StageRun puts the 2 after the folder name for the
    // second one.
    for (const std::string& name : names) o.Data.push_back({"voice/" + name, Tone(22050, 200)});
    ScriptWriter s = WriterFor(game);
    for (const std::string& name : names) {
      s.PlayVoice(name, false);
      s.WaitClick();
    }
    StageRun run(o, s);
    // Each Resume leads to the next voice and its click wait, so the turn of the loop and the
    // voice just played stay in step.
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      ASSERT_TRUE(run.RunUntil());
      EXPECT_STREQ(run.Story().PendingVoice, names[i].c_str());
      ASSERT_NE(CurrentVoice, nullptr);
      EXPECT_TRUE(CurrentVoice->Buffer()->IsPlaying());
      // The first six names use volumes 0 to 5. Index 6, the unknown prefix, and index 7, the
      // prefix with a capital, both use the last volume: min(7, 6) gives 6, which is 35 percent.
      EXPECT_EQ(VolumeOf(CurrentVoice.get()), Db(o.Config.VoiceVolumes[std::min<size_t>(i, 6)]));
      run.Resume();
    }
    // The two programs differ in four of their six speakers.
    if (game == Program::First) {
      // Compares the tables position by position. It needs no session and the result is the same
      // in both rounds, so one round does it.
      const auto a = SpeakerPrefixTable(Program::First), b = SpeakerPrefixTable(Program::Second);
      int same = 0;
      for (size_t j = 0; j < a.size(); ++j) same += a[j] == b[j];
      EXPECT_EQ(same, 2);
    }
  }
}

TEST(VoiceCommand, AVoiceWhileFastForwardingOrSwitchedOffIsNamedNotPlayed) {
  struct Case {
    const char* what;
    bool ctrl;
    uint8_t skipMode, voiceOff;
    bool read;
    bool plays;
  };
  // Ctrl silences a voice only if the message is read or the skip mode covers every message; a
  // read message alone does not. The name is recorded in every case.
  const Case cases[] = {
      {"Ctrl on a read message", true, 0, 0, true, false},
      {"Ctrl in skip-every-message mode", true, 1, 0, false, false},
      {"Ctrl on an unread message", true, 0, 0, false, true},
      {"voices off", false, 0, 1, false, false},
      {"read, without Ctrl", false, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options o;
    o.Data = {{"voice/mio0002.ogg", Tone(22050, 200)}};
    o.Config.SkipMode = c.skipMode;
    o.Config.VoiceOff = c.voiceOff;
    // Without this the list stays empty and message 7, set by the script below, counts as unread.
    if (c.read) o.Config.ReadMessages = {7};
    ScriptWriter s;
    s.SetMessageId(7);
    // Stops the script before the voice, so that Ctrl is already down when the voice command runs.
    s.WaitClick();
    // Given with a folder and without an extension; the recorded name has lost the one and gained
    // the other.
    s.PlayVoice("voice\\mio0002", false);
    s.WaitClick();
    StageRun run(o, s);
    ASSERT_TRUE(run.RunUntil());
    if (c.ctrl) run.Session().PressKey(platform::KeyControl);
    run.Resume();
    ASSERT_TRUE(run.RunUntil());
    EXPECT_STREQ(run.Story().PendingVoice, "mio0002.ogg");
    EXPECT_EQ(CurrentVoice != nullptr, c.plays);
  }
}

TEST(EffectCommands, ChannelsTheLoopsNameAndItsStop) {
  Options o;
  o.Data = {{"se/se01.ogg", Tone(22050, 700)}, {"se/rain.ogg", Tone(22050, 300)}};
  ScriptWriter s;
  s.PlaySe(0, "rain.ogg", true);
  s.WaitClick();
  s.PlaySe(2, "rain.ogg", true);
  // Neither -1 nor 3 is a channel. Were they taken as ordinary one-shot effects, they would clear
  // the loop's name, so the name still being there shows that they were refused early.
  s.PlaySe(-1, "se01.ogg", false);
  s.PlaySe(3, "se01.ogg", false);
  s.WaitClick();
  s.PlaySe(1, "se01.ogg", false);
  s.WaitClick();
  // Names the loop again after the one-shot effect cleared it. Otherwise the empty name at the end
  // would not prove that StopSe clears it.
  s.PlaySe(2, "rain.ogg", true);
  s.StopSe();
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  EXPECT_STREQ(run.Application().LoopSeName, "rain.ogg") << "a loop on channel 0 is named too";
  ASSERT_NE(SeChannel[0], nullptr);
  EXPECT_TRUE(SeChannel[0]->Buffer()->IsPlaying());
  EXPECT_EQ(VolumeOf(SeChannel[0].get()), Db(60));

  run.Resume();
  ASSERT_TRUE(run.RunUntil());
  EXPECT_STREQ(run.Application().LoopSeName, "rain.ogg") << "channels outside 0 to 2 change nothing";
  EXPECT_EQ(SeChannel[1], nullptr);

  run.Resume();
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(run.Application().LoopSeName[0], 0) << "any effect clears the loop's name";
  ASSERT_NE(SeChannel[1], nullptr);
  EXPECT_TRUE(SeChannel[2]->Buffer()->IsPlaying()) << "the loop itself goes on";

  run.Resume();
  ASSERT_TRUE(run.RunUntil());
  EXPECT_EQ(run.Application().LoopSeName[0], 0);
  ASSERT_NE(SeChannel[2], nullptr) << "stopped, not deleted";
  EXPECT_FALSE(SeChannel[2]->Buffer()->IsPlaying());
  EXPECT_TRUE(SeChannel[0]->Buffer()->IsPlaying()) << "only channel 2 stops";
}

TEST(EffectCommands, AnEffectWhileFastForwardingOrSwitchedOffIsNotPlayed) {
  for (const bool ctrl : {true, false}) {
    Options o;
    o.Data = {{"se/rain.ogg", Tone(22050, 300)}};
    // No message is marked read here, so Ctrl can only skip the effect through this mode. In the
    // second round no key is pressed and SeOff alone keeps it silent.
    o.Config.SkipMode = 1;
    o.Config.SeOff = ctrl ? 0 : 1;
    ScriptWriter s;
    s.WaitClick();
    s.PlaySe(2, "rain.ogg", true);
    s.WaitClick();
    StageRun run(o, s);
    ASSERT_TRUE(run.RunUntil());
    if (ctrl) run.Session().PressKey(platform::KeyControl);
    run.Resume();
    ASSERT_TRUE(run.RunUntil());
    EXPECT_EQ(SeChannel[2], nullptr) << ctrl;
    // The loop's name is recorded although nothing plays.
    EXPECT_STREQ(run.Application().LoopSeName, "rain.ogg");
  }
}

TEST(SoundNames, NamesAreCutAtTheirFields) {
  const std::string title(300, 'v');
  // No sound files are supplied: the names must be stored whether or not a file is found.
  Options o;
  ScriptWriter s;
  s.PlayBgm(title.substr(0, 200), false);
  // Has to loop, because a one-shot effect leaves LoopSeName empty.
  s.PlaySe(1, title.substr(0, 200), true);
  s.PlayVoice(title.substr(0, 255), false);
  s.WaitClick();
  StageRun run(o, s);
  ASSERT_TRUE(run.RunUntil());
  const App& app = run.Application();
  // 200 letters are cut to 127, which leaves one byte of a 128-byte field for the end mark. The
  // added extension falls away with the rest.
  EXPECT_EQ(std::string(app.BgmName), title.substr(0, 127));
  EXPECT_EQ(std::string(app.LoopSeName), title.substr(0, 127));
  EXPECT_EQ(app.ScriptName[0], 's') << "the next field untouched";
  // The voice name has a longer field: all 255 letters fit, but no extension after them.
  EXPECT_EQ(std::string(run.Story().PendingVoice), title.substr(0, 255));
  EXPECT_EQ(run.Story().PlayingBgm, title.substr(0, 127));
}

}  // namespace
