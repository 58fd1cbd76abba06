/*
 * Connects the story to App: the script mode, the hooks App asks the story through, and the
 * registrations of its other modes. The hooks set here look TheScenario up at each call, so they
 * hold no pointer to a story that has been released.
 */
#include "scenario/StoryModes.h"

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "scenario/Scenario.h"
#include "scenario/choice/ChoiceMode.h"
#include "scenario/history/HistoryScreens.h"
#include "scenario/message/MessageModes.h"
#include "scenario/modes/StageModes.h"
#include "scenario/waits/Waits.h"

namespace {
Scenario& Story() { return Need(TheScenario, "TheScenario"); }
}  // namespace

void RegisterStory(App& app) {
  app.Modes.RegisterStory(ModeScript, [] { Story().Step(); });
  app.Story.Release = [] { TheScenario.reset(); };
  app.Story.SkippingReadMessage = [] {
    // Unlike MessagePassable, this ignores SkipMode: the message must have been read.
    return Story().SkipActive && Need(ConfigData, "ConfigData").ReadFlag(Story().MessageId) != 0;
  };
  app.Story.MessageWindowShown = [] { return Story().WindowHidden == 0; };
  app.Story.SubState = [] { return int(Story().SubState); };
  RegisterMessageModes(app);
  RegisterWaits(app);
  RegisterChoiceMode(app);
  RegisterHistoryScreens(app);
  RegisterStageModes(app.Modes);
}
