// Music: one piece at a time, not restarted by its own name, silent but named while
// music is off.
#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/files/PathHelpers.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Clock.h"
#include "scenario/FastForward.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"
#include "scenario/sound/SoundCommands.h"

namespace {

// The stream starts silent and is raised once it runs, so its first block does not click.
constexpr uint32_t kStartPauseMs = 80;

const ConfigBlock& Config() { return Need(ConfigData, "ConfigData"); }

// Steps 1 to 4 of both music commands: the name, the same-name rule, the music off.
// True when a new player is to be made.
bool NameMusic(Scenario& s, std::string_view commandName) {
  App& app = *TheApp;
  SetNameField(app.BgmName, StoredSoundName(commandName));
  const std::string_view name = NameFieldOf(app.BgmName);
  if (s.PlayingBgmIs(name)) return false;
  s.PlayingBgm = std::string(name);
  return Config().BgmOff == 0;
}

BgmSound& NewMusicPlayer(std::string_view commandName) {
  DeleteBgm();
  CurrentBgm = std::make_unique<BgmSound>();
  CurrentBgm->OpenByName(0, std::string(commandName));
  CurrentBgm->Prepare();
  return *CurrentBgm;
}

}  // namespace

std::string StoredSoundName(std::string_view commandName) {
  return FileTitleOf(std::string(commandName)) + ".ogg";
}

CommandResult CmdPlayBgm(Scenario& s, const ScriptCommand& c) {
  const std::string_view name = CStringOf(c.String);
  if (!NameMusic(s, name)) return Continue(c);
  BgmSound& music = NewMusicPlayer(name);
  music.SetVolume(0);
  music.Play(c.B3 == 1);
  platform::SleepMs(kStartPauseMs);
  const int32_t volume = Config().BgmVolume;
  music.SetVolume(s.BgmHalved ? volume / 2 : volume);
  return Continue(c);
}

CommandResult CmdStopBgm(Scenario& s, const ScriptCommand& c) {
  if (CurrentBgm) {
    CurrentBgm->StopFade();
    CurrentBgm->Stop();
  }
  s.PlayingBgm.reset();
  ClearNameField(TheApp->BgmName);
  return Continue(c);
}

CommandResult CmdFadeOutBgm(Scenario& s, const ScriptCommand& c) {
  const ConfigBlock& config = Config();
  if (CurrentBgm && !(config.BgmVolume == 0 && config.BgmOff != 0)) {
    CurrentBgm->FadeOut(c.D1());
    s.PlayingBgm.reset();
  }
  return Continue(c);
}

CommandResult CmdFadeInBgm(Scenario& s, const ScriptCommand& c) {
  const std::string_view name = CStringOf(c.String);
  if (!NameMusic(s, name)) return Continue(c);
  BgmSound& music = NewMusicPlayer(name);
  const int32_t volume = Config().BgmVolume;
  if (CtrlFastForward(s) || volume == 0) {
    music.SetVolume(volume);
    music.Play(true);
    return Continue(c);
  }
  // The fade rises to the configured volume whatever a duck left stored, and the stream
  // starts at the fade's first level rather than at the stored volume.
  BgmSound::SetMasterVolume(volume);
  music.FadeIn(c.D1());
  music.OggSound::Play(-1);
  return Continue(c);
}

CommandResult CmdDuckBgm(Scenario& s, const ScriptCommand& c) {
  const int32_t volume = Config().BgmVolume;
  if (volume != 0 && CurrentBgm) CurrentBgm->SetVolume(volume / 2);
  s.BgmHalved = 1;
  return Continue(c);
}
