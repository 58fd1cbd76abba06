/*
 * Ties the message code to App through callbacks that look up TheScenario at the time of the call,
 * so registering needs no scenario, and a story without message text reaches UpdateMessage as
 * null, which it ignores.
 */
#include "scenario/message/MessageModes.h"

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "scenario/Scenario.h"
#include "scenario/message/MessageDisplay.h"
#include "scenario/message/VoiceStart.h"
#include "scenario/message/MessageWindowButtons.h"

namespace {
Scenario& Story() { return Need(TheScenario, "TheScenario"); }
}  // namespace

void RegisterMessageModes(App& app) {
  app.Modes.RegisterStory(ModeMessage, [] {
    Scenario& s = Story();
    UpdateMessage(s, s.MessageText ? s.MessageText->c_str() : nullptr);
  });
  app.Modes.RegisterStory(ModeVoiceStart, [] { UpdateVoiceStart(Story()); });
  app.Story.CancelAutoSkip = [] { CancelAutoSkip(Story()); };
}
