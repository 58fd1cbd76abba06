#include "scenario/waits/Waits.h"

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Mouse.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"

namespace {

bool SkipInput(const Scenario& s) {
  const Mouse& mouse = Need(TheMouse, "TheMouse");
  return s.SkipActive || mouse.Ctrl || s.SkipEffects || mouse.Left;
}

// A skip input ends the wait in this frame, the click used up.
void EndOnSkip(Scenario& s) {
  if (!SkipInput(s)) return;
  Need(TheMouse, "TheMouse").Left = 0;
  s.SubState = 2;
}

void BackToScript(Scenario& s) {
  s.SubState = 0;
  Need(TheApp, "TheApp").AppMode = ModeScript;
}

Scenario& Story() { return Need(TheScenario, "TheScenario"); }

}  // namespace

void UpdateWait(Scenario& s) {
  switch (s.SubState) {
    case 0:
      s.SubState = 1;
      s.StageStartTime = platform::TimeMs();
      s.RunningDuration = s.StageTime;
      break;
    case 1:
      // The time has passed once the level reaches 255; a wait of 0 ms has none to pass.
      if (platform::TimeMs() - s.StageStartTime >= s.RunningDuration) s.SubState = 2;
      EndOnSkip(s);
      break;
    case 2:
      BackToScript(s);
      break;
    default:
      break;
  }
}

void UpdateWaitClick(Scenario& s) {
  switch (s.SubState) {
    case 0:
      Need(TheMouse, "TheMouse").Left = 0;  // a click before the wait does not count
      s.SubState = 1;
      break;
    case 1:
      EndOnSkip(s);
      break;
    case 2:
      BackToScript(s);
      break;
    default:
      break;
  }
}

void RegisterWaits(App& app) {
  app.Modes.RegisterStory(ModeWait, [] { UpdateWait(Story()); });
  app.Modes.RegisterStory(ModeWaitClick, [] { UpdateWaitClick(Story()); });
}
