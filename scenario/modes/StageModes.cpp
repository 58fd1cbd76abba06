/*
 * Registers one story step for each stage mode in the mode table. The lambdas capture nothing and
 * look up the scenario when they run, so it has to exist by the first step, not at registration.
 */
#include "scenario/modes/StageModes.h"

#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "scenario/Scenario.h"
#include "scenario/modes/DayCaptionMode.h"
#include "scenario/modes/EndingCaptionMode.h"
#include "scenario/modes/PanMode.h"
#include "scenario/modes/ScreenEffectMode.h"
#include "scenario/modes/SpriteMode.h"
#include "scenario/modes/TransitionMode.h"

namespace {
Scenario& Story() { return Need(TheScenario, "TheScenario"); }
}  // namespace

void RegisterStageModes(ModeTable& modes) {
  // Kind and time are read again on every call; the mode itself decides when to use them.
  modes.RegisterStory(ModeTransition, [] { UpdateTransition(Story(), Story().StageKind, Story().StageTime); });
  modes.RegisterStory(ModeScreenEffect, [] { UpdateScreenEffect(Story(), Story().StageKind, Story().StageTime); });
  modes.RegisterStory(ModeDayCaption, [] { UpdateDayCaption(Story()); });
  modes.RegisterStory(ModeEndingCaption, [] { UpdateEndingCaption(Story()); });
  modes.RegisterStory(ModePan, [] { UpdatePan(Story()); });
  modes.RegisterStory(ModeSprites, [] { UpdateSprites(Story()); });
}
