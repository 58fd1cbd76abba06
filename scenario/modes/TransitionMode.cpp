/*
 * Runs a timed transition from Frame 0 to Frame 1 in three steps held in SubState. Set-up prepares
 * the back buffer and any mask, the run step turns elapsed time into a level and has DrawEffect
 * mix the two pictures at that level, and finish settles what Frame 0 and the back buffer hold. A
 * duration equal to kWindowKeepingMs selects a second path that limits the effect to the upper
 * rows and keeps the window picture below.
 */
#include "scenario/modes/TransitionMode.h"

#include <cstdio>

#include "engine/core/GlobalObject.h"
#include "engine/effects/DrawEffect.h"
#include "engine/effects/FadeLevel.h"
#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/modes/StoryModeSteps.h"
#include "scenario/modes/WindowPicture.h"
#include "scenario/stage/StagePictures.h"

namespace {

enum : uint8_t { kSetUp = 0, kRun = 1, kFinish = 2 };

void LoadOwnMask(uint8_t effect) {
  char name[16];
  // Effect 40 gives mask01.bmp and effect 59 gives mask20.bmp.
  std::snprintf(name, sizeof name, "mask%02d.bmp", effect - 39);
  LoadPicture(RuleImage, DataFolderPath(kFolderPictures, name).c_str());
}

void SetUp(Scenario& s, uint8_t effect, uint32_t ms) {
  s.RunningKind = effect;
  s.RunningDuration = ms;
  SetWholeStoryDirty();
  ImageHandle* back = StageBackBuffer();
  if (ms == kWindowKeepingMs) {
    // The effect draws onto a copy of the new picture's top, so the window below stays.
    TransitionImage = MakePicture(kScreenWidth, kScreenHeight);
    CopyWholeStage(TransitionImage.get(), FrameAt(1));
    // The stage under the window is restored first, because the window is drawn by its opacity and
    // would otherwise blend with what was there.
    CopyStageArea(back, FrameAt(0), Rect{0, kWindowTop, WindowPictureWidth(), kWindowTop + WindowPictureHeight()});
    DrawWindowPicture(back, 0, kWindowTop);
  } else {
    CopyWholeStage(back, FrameAt(0));
    if (UsesOwnMask(effect)) LoadOwnMask(effect);
  }
  // The clock starts after the pictures are ready, so loading a mask does not use up transition
  // time.
  s.StageStartTime = platform::TimeMs();
  s.SubState = kRun;
}

void Run(Scenario& s) {
  if (StorySkipped(s, kSkipEveryInput)) {
    ClearStoryClick();
    s.SubState = kFinish;
    return;
  }
  const uint16_t level = FadeLevel(platform::TimeMs() - s.StageStartTime, s.RunningDuration);
  // Level 255 is not drawn; the next call goes to Finish, which sets the end state.
  if (level >= 255) {
    s.SubState = kFinish;
    return;
  }
  // An effect number past the library draws nothing; the time still runs.
  if (s.RunningDuration == kWindowKeepingMs)
    DrawEffect(s.RunningKind, StageBackBuffer(), TransitionImage.get(), FrameAt(0), 0, 0, 0, 0, kScreenWidth,
               kWindowKeepingRows, level, 0);
  else
    DrawEffect(s.RunningKind, StageBackBuffer(), FrameAt(1), FrameAt(0), 0, 0, 0, 0, kScreenWidth, kScreenHeight,
               level, 0);
}

void Finish(Scenario& s) {
  const uint8_t effect = s.RunningKind;
  ImageHandle* back = StageBackBuffer();
  ImageHandle* stage = FrameAt(0);
  // The order of these tests matters: effects 2, 3 and 34 are settled by number before the mask
  // and duration are looked at.
  if (effect == 3) {
    // The mosaic leaves its last frame on screen and the old stage in Frame 0.
  } else if (effect == 2 || effect == 34) {
    // For these two effects the stage becomes what the back buffer shows, not the picture in Frame
    // 1.
    CopyWholeStage(stage, back);
  } else if (UsesOwnMask(effect)) {
    RuleImage.reset();
    CopyWholeStage(stage, FrameAt(1));
    CopyWholeStage(back, FrameAt(1));
  } else if (s.RunningDuration == kWindowKeepingMs) {
    // Frame 0 takes the new picture without the window; the window is drawn only on the back
    // buffer.
    CopyWholeStage(stage, FrameAt(1));
    CopyWholeStage(back, TransitionImage.get());
    DrawWindowPicture(back, 0, kWindowTop);
  } else {
    CopyWholeStage(stage, FrameAt(1));
    CopyWholeStage(back, FrameAt(1));
  }
  // Freed only now, since the copies above read from Frame 1.
  Need(FrameTable, "FrameTable").Frame[1].reset();
  ClearStoryClick();
  ReturnToScript(s);
}

}  // namespace

bool UsesOwnMask(uint8_t effect) { return effect >= 40 && effect <= 59; }

void UpdateTransition(Scenario& s, uint8_t effect, uint32_t ms) {
  switch (s.SubState) {
    case kSetUp:
      SetUp(s, effect, ms);
      // Set-up runs straight on into the first step, so no call passes without the effect being
      // started.
      Run(s);
      break;
    case kRun:
      Run(s);
      break;
    default:
      Finish(s);
      break;
  }
}
