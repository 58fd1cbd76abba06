#pragma once
// Steps the story modes of the stage share: the inputs that cut a mode short, whole-screen
// keyed copies between the stage pictures, the dirty rectangle and the return to the
// script. A missing picture in a copy draws nothing.
#include <cstdint>

#include "engine/image/Geometry.h"

class ImageHandle;
class Scenario;

// The inputs a mode may take as a skip; each mode lists its own.
enum StorySkip : uint8_t {
  kSkipActive = 1,      // skip mode of the message window
  kSkipHeldCtrl = 2,    // Mouse::Ctrl
  kSkipEffectsSet = 4,  // the configured effect skip (SkipEffects)
  kSkipLeftClick = 8,   // Mouse::Left
};
inline constexpr uint8_t kSkipEveryInput = kSkipActive | kSkipHeldCtrl | kSkipEffectsSet | kSkipLeftClick;

// True when one of the listed inputs is set.
bool StorySkipped(const Scenario& s, uint8_t inputs);
// A click the mode took: Mouse::Left := 0.
void ClearStoryClick();

ImageHandle* StageBackBuffer();
// Keyed copy of the whole 800 x 600 stage area of src onto dst at (0, 0).
void CopyWholeStage(ImageHandle* dst, ImageHandle* src);
// Keyed copy of an area of src onto the same place of dst.
void CopyStageArea(ImageHandle* dst, ImageHandle* src, const Rect& area);

void SetStoryDirtyRect(const Rect& area);
void SetWholeStoryDirty();

// The mode's end: SubState := 0, AppMode := 2.
void ReturnToScript(Scenario& s);
