#include "scenario/waits/Waits.h"

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Mouse.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/modes/StoryModeSteps.h"

namespace {

// A skip input ends the wait in this frame, the click used up.
void EndOnSkip(Scenario& s) {
  if (!StorySkipped(s, kSkipEveryInput)) return;
  ClearStoryClick();
  s.SubState = 2;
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
      ReturnToScript(s);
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
      ReturnToScript(s);
      break;
    default:
      break;
  }
}

void RegisterWaits(App& app) {
  app.Modes.RegisterStory(ModeWait, [] { UpdateWait(Story()); });
  app.Modes.RegisterStory(ModeWaitClick, [] { UpdateWaitClick(Story()); });
}
