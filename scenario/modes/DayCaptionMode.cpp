/*
 * Plays the day caption as a chain of steps kept in SubState, one step per call. Split paints the
 * two screen halves and cuts the caption into two work pictures, which DrawHalves then uncovers
 * from the dividing line as time passes. After the hold the last step copies frame 0 back to the
 * screen, empties the work frames and returns to the script. Frame 0 is only read, so it must hold
 * the stage from start to end, and StepTime is restarted for the opening and for the hold.
 */
#include "scenario/modes/DayCaptionMode.h"

#include <algorithm>

#include "engine/core/GlobalObject.h"
#include "engine/effects/EffectDraw.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/modes/StoryModeSteps.h"

namespace {

enum : uint8_t { kSplit = 0, kOpenStart = 1, kOpening = 2, kOpened = 3, kHold = 4, kEnd = 5 };

constexpr uint32_t kOpeningMs = 2000;
constexpr uint32_t kHoldMs = 3000;
constexpr int32_t kHalfRows = kDayCellHeight / 2;
constexpr int32_t kDivide = 300;
constexpr int32_t kBandLeft = 250;
constexpr uint8_t kDaySkips = kSkipHeldCtrl | kSkipEffectsSet;  // a click does not skip

enum : int { kSheetFrame = 1, kUpperFrame = 2, kLowerFrame = 3 };

void Fill(ImageHandle* picture, uint32_t colour, const Rect& area) {
  if (Surface* s = EffectDraw::SurfaceOf(picture)) s->Fill(colour, &area);
}

// One half of the cell on a picture of its own; a cell outside the sheet has none.
void CutHalf(std::unique_ptr<ImageHandle>& half, ImageHandle* sheet, const Rect& cell, int32_t top) {
  // Emptied before the checks, so a cell outside the sheet cannot leave an older picture in the
  // frame.
  half.reset();
  Surface* s = EffectDraw::SurfaceOf(sheet);
  if (!s || cell.left < 0 || cell.top < 0 || cell.right > s->Width() || cell.bottom > s->Height()) return;
  half = MakePicture(kDayCellWidth, kHalfRows);
  EffectDraw::CopyTo(half.get(), sheet, cell.left, cell.top + top, cell.right, cell.top + top + kHalfRows, 0, 0);
}

// Repainted before each drawing of the halves, because their rows move and would otherwise leave
// traces of the last position.
void FillBand(ImageHandle* back) {
  Fill(back, 0x000000, {kBandLeft, kDivide - kHalfRows, kBandLeft + kDayCellWidth, kDivide});
  Fill(back, 0xFFFFFF, {kBandLeft, kDivide, kBandLeft + kDayCellWidth, kDivide + kHalfRows});
}

// The upper half's first p rows just above the line, the lower half's last p rows below it.
void DrawHalves(int32_t p) {
  ImageHandle* back = StageBackBuffer();
  FillBand(back);
  EffectDraw::CopyTo(back, FrameAt(kUpperFrame), 0, 0, kDayCellWidth, p, kBandLeft, kDivide - p);
  EffectDraw::CopyTo(back, FrameAt(kLowerFrame), 0, kHalfRows - p, kDayCellWidth, kHalfRows, kBandLeft, kDivide);
}

void Split(Scenario& s) {
  ImageHandle* back = StageBackBuffer();
  Fill(back, 0x000000, {0, 0, kScreenWidth, kDivide});
  Fill(back, 0xFFFFFF, {0, kDivide, kScreenWidth, kScreenHeight});
  auto& frames = Need(FrameTable, "FrameTable").Frame;
  LoadPicture(frames[kSheetFrame], SystemPicturePath("day.bmp").c_str());
  const Rect cell = DayCell(s.StageKind);
  CutHalf(frames[kUpperFrame], frames[kSheetFrame].get(), cell, 0);
  CutHalf(frames[kLowerFrame], frames[kSheetFrame].get(), cell, kHalfRows);
  SetWholeStoryDirty();
  s.SubState = kOpenStart;
}

}  // namespace

Rect DayCell(uint8_t code) {
  // Codes run down a column first: code 10 is column 1, row 2, at (300, 200).
  const int32_t x = kDayCellWidth * (code / kDayCellsPerColumn);
  const int32_t y = kDayCellHeight * (code % kDayCellsPerColumn);
  return {x, y, x + kDayCellWidth, y + kDayCellHeight};
}

void UpdateDayCaption(Scenario& s) {
  const uint32_t now = platform::TimeMs();
  switch (s.SubState) {
    case kSplit:
      Split(s);
      break;
    case kOpenStart:
      // The clock starts one call after Split, so the time spent loading the sheet does not
      // shorten the opening.
      s.StepTime = now;
      s.SubState = kOpening;
      break;
    case kOpening: {
      // After 500 ms this gives 500 * 50 / 2000 = 12 rows. The product is 64 bits wide and is
      // capped before it is narrowed, so a long stall still ends at 50.
      const uint64_t rows = uint64_t{now - s.StepTime} * kHalfRows / kOpeningMs;
      const int32_t p = static_cast<int32_t>(std::min<uint64_t>(rows, kHalfRows));
      // A skip still draws the partial rows of this frame; kOpened shows the full caption on the
      // next call, and the hold has to be skipped separately.
      if (p >= kHalfRows || StorySkipped(s, kDaySkips)) s.SubState = kOpened;
      DrawHalves(p);
      break;
    }
    case kOpened:
      DrawHalves(kHalfRows);
      s.StepTime = now;
      s.SubState = kHold;
      break;
    case kHold:
      if (now - s.StepTime >= kHoldMs || StorySkipped(s, kDaySkips)) s.SubState = kEnd;
      break;
    default: {
      CopyWholeStage(StageBackBuffer(), FrameAt(0));
      auto& frames = Need(FrameTable, "FrameTable").Frame;
      for (int k : {kSheetFrame, kUpperFrame, kLowerFrame}) frames[k].reset();
      ReturnToScript(s);
      break;
    }
  }
}
