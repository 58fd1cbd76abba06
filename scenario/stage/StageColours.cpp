// Colour effects over the composed stage: a tint and the darkening gradient.
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"
#include "scenario/stage/StageCommands.h"
#include "scenario/stage/StagePictures.h"

CommandResult CmdTint(Scenario& s, const ScriptCommand& c) {
  ImageHandle* stage = FrameAt(1);
  if (!stage) return Continue(c);
  // Record bytes 4 to 7 are a, r, g, b.
  const uint32_t d1 = c.D1();
  const uint32_t a = d1 & 0xFF, r = (d1 >> 8) & 0xFF, g = (d1 >> 16) & 0xFF, b = d1 >> 24;
  s.StageTint = a << 24 | r << 16 | g << 8 | b;
  DrawStageTint(*stage, s.StageTint);
  s.StageGradient = 0;
  return Continue(c);
}

CommandResult CmdGradient(Scenario& s, const ScriptCommand& c) {
  ImageHandle* stage = FrameAt(1);
  if (!stage) return Continue(c);
  DrawStageGradient(*stage);
  s.StageGradient = 1;
  s.StageTint = 0;
  return Continue(c);
}
