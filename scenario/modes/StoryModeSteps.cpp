/*
 * Small helpers through which the stage modes reach the mouse, the back buffer, the dirty
 * rectangle and the application mode.
 */
#include "scenario/modes/StoryModeSteps.h"

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Mouse.h"
#include "engine/effects/EffectDraw.h"
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"

// An input counts only if its bit is in the mask and its state is set; nothing is cleared here, so
// the caller follows up with ClearStoryClick.
bool StorySkipped(const Scenario& s, uint8_t inputs) {
  const Mouse& m = Need(TheMouse, "TheMouse");
  return ((inputs & kSkipActive) && s.SkipActive) || ((inputs & kSkipHeldCtrl) && m.Ctrl) ||
         ((inputs & kSkipEffectsSet) && s.SkipEffects) || ((inputs & kSkipLeftClick) && m.Left);
}

void ClearStoryClick() { Need(TheMouse, "TheMouse").Left = 0; }

ImageHandle* StageBackBuffer() { return &Need(BackBuffer, "BackBuffer"); }

void CopyWholeStage(ImageHandle* dst, ImageHandle* src) {
  EffectDraw::Copy(dst, src, 0, 0, kScreenWidth, kScreenHeight);
}

void CopyStageArea(ImageHandle* dst, ImageHandle* src, const Rect& area) {
  EffectDraw::Copy(dst, src, area.left, area.top, area.right, area.bottom);
}

void SetStoryDirtyRect(const Rect& area) { Need(TheApp, "TheApp").DirtyRect = area; }

void SetWholeStoryDirty() { SetStoryDirtyRect(Rect{0, 0, kScreenWidth, kScreenHeight}); }

void ReturnToScript(Scenario& s) {
  // SubState 0 is the first step of the stage modes, so the next one starts with its set-up.
  s.SubState = 0;
  Need(TheApp, "TheApp").AppMode = ModeScript;
}

