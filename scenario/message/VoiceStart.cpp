#include "scenario/message/VoiceStart.h"

#include <memory>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Mouse.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"

void UpdateVoiceStart(Scenario& s) {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  switch (s.SubState) {
    case 0: {
      // A click cuts the previous voice short.
      if (mouse.Left) {
        mouse.Left = 0;
        DeleteVoice();
        s.SubState = 1;
      }
      if (CurrentVoice) {
        if (!CurrentVoice->IsFinished()) return;
        DeleteVoice();
        mouse.Left = 0;
        s.SubState = 1;
        return;
      }
      // With no voice playing the new one waits this long after the message before.
      const uint32_t bound = 5000u - 2000u * Need(ConfigData, "ConfigData").AutoWait;
      if (platform::TimeMs() - s.TextDoneTime > bound) {
        mouse.Left = 0;
        s.SubState = 1;
      }
      break;
    }
    case 1:
      // At the voice volume the last voice command stored.
      CurrentVoice = std::make_unique<VoiceSound>();
      if (CurrentVoice->OpenByName(s.TextCodeVoice)) {
        CurrentVoice->Prepare();
        CurrentVoice->Play(false);
      }
      s.SubState = 2;
      break;
    case 2:
      mouse.Left = 0;
      Need(TheApp, "TheApp").AppMode = ModeMessage;
      s.SubState = 2;
      break;
    default:
      break;
  }
}
