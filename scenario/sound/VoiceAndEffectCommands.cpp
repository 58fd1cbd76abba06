// The voice of the coming message and the sound effects.
#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/FastForward.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"
#include "scenario/sound/SoundCommands.h"
#include "scenario/sound/SpeakerVolume.h"

// The name is stored before the checks for silence, and CmdText later moves it into the backlog.
CommandResult CmdPlayVoice(Scenario& s, const ScriptCommand& c) {
  const std::string_view name = CStringOf(c.String);
  // The history lists the voice even when it is not heard.
  SetNameField(s.PendingVoice, StoredSoundName(name));
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  // Returning before DeleteVoice leaves a voice that is still playing untouched.
  if (CtrlFastForward(s) || config.VoiceOff != 0 || (s.SkipActive != 0 && MessagePassable(s))) return Continue(c);
  DeleteVoice();
  CurrentVoice = std::make_unique<VoiceSound>();
  if (CurrentVoice->OpenByName(std::string(name))) {
    // Playback starts at volume 0 and is raised once Play has been called. The speaker is looked
    // up by the name stored in PendingVoice, not by the command's raw string.
    CurrentVoice->SetVolumeAndStore(0);
    CurrentVoice->Play(c.B3 == 1);
    CurrentVoice->SetVolumeAndStore(SpeakerVolume(NameFieldOf(s.PendingVoice)));
  }
  return Continue(c);
}

CommandResult CmdPlaySe(Scenario& s, const ScriptCommand& c) {
  // The channel is a signed byte, so 255 reads as -1 and the command is passed over without
  // touching the loop name.
  const int channel = c.SignedB2();
  if (channel < 0 || channel >= kSeChannels) return Continue(c);
  const std::string_view name = CStringOf(c.String);
  const bool loop = c.B3 == 1;
  App& app = *TheApp;
  // Whatever the channel, a loop is what a restored game plays again on channel 2.
  ClearNameField(app.LoopSeName);
  // Recorded before the checks below, so a loop skipped by fast-forward or by effects being off is
  // still named for the save.
  if (loop) SetNameField(app.LoopSeName, StoredSoundName(name));
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  if (CtrlFastForward(s) || config.SeOff != 0) return Continue(c);
  DeleteSe(channel);
  auto& slot = SeChannel[size_t(channel)];
  slot = std::make_unique<SeSound>();
  if (slot->OpenByName(std::string(name))) {
    slot->Prepare();
    // Unlike a voice, an effect has its full volume before it starts.
    slot->SetVolumeAndStore(config.SeVolume);
    slot->Play(loop);
  }
  return Continue(c);
}

// Stops channel 2 alone and keeps its player object; effects on the other channels play on.
CommandResult CmdStopSe(Scenario&, const ScriptCommand& c) {
  if (SeSound* looping = SeChannel[2].get()) looping->Stop();
  ClearNameField(TheApp->LoopSeName);
  return Continue(c);
}
