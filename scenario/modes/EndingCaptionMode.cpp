/*
 * Shows the closing line in three steps kept in SubState. DrawLayer renders the whole line once
 * into frame 1, Wipe copies a growing left part of that layer to the screen, and Hold waits and
 * then restores the stage from frame 0. StageStartTime times the wipe first and is restarted for
 * the hold.
 */
#include "scenario/modes/EndingCaptionMode.h"

#include <algorithm>
#include <string>

#include "engine/core/GlobalObject.h"
#include "engine/effects/EffectDraw.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/modes/StoryModeSteps.h"

namespace {

enum : uint8_t { kDraw = 0, kWipe = 1, kHold = 2 };

constexpr uint32_t kWipeMs = 8000;
constexpr uint32_t kHoldMs = 5000;
constexpr int32_t kStoryFontHeight = 24;
constexpr int kLayerFrame = 1;

void DrawLayer(Scenario& s) {
  SetWholeStoryDirty();
  CopyWholeStage(StageBackBuffer(), FrameAt(0));
  auto& layer = Need(FrameTable, "FrameTable").Frame[kLayerFrame];
  layer = MakePicture(kScreenWidth, kScreenHeight);
  // Replaces the font that story text uses; Hold creates the 24-pixel font again before the script
  // goes on.
  Need(TheFont, "TheFont").CreateFont(kClosingLineHeight, false);
  DrawClosingLine(layer.get(), platform::Utf8ToSjis(TheScenarioValues().ClosingLine));
  // Taken after the line is drawn, so the preparation does not eat into the wipe.
  s.StageStartTime = platform::TimeMs();
  s.SubState = kWipe;
}

void Wipe(Scenario& s) {
  const uint32_t now = platform::TimeMs();
  // After 2000 of the 8000 ms a quarter of the screen width is uncovered; the 64-bit product and
  // the cap keep a late frame within the layer.
  const uint64_t columns = uint64_t{now - s.StageStartTime} * kScreenWidth / kWipeMs;
  const int32_t w = static_cast<int32_t>(std::min<uint64_t>(columns, kScreenWidth));
  ImageHandle* back = StageBackBuffer();
  ImageHandle* layer = FrameAt(kLayerFrame);
  // A click does not shorten the wipe.
  if (w >= kScreenWidth || StorySkipped(s, kSkipHeldCtrl | kSkipEffectsSet)) {
    CopyWholeStage(back, layer);
    s.StageStartTime = now;
    s.SubState = kHold;
  }
  EffectDraw::Copy(back, layer, 0, 0, w, kScreenHeight);
}

void Hold(Scenario& s) {
  const uint32_t now = platform::TimeMs();
  if (!StorySkipped(s, kSkipLeftClick | kSkipHeldCtrl | kSkipEffectsSet) && now - s.StageStartTime <= kHoldMs)
    return;
  s.StageStartTime = now;
  // The click that ended the hold must not still be pending when the script resumes.
  ClearStoryClick();
  CopyWholeStage(StageBackBuffer(), FrameAt(0));
  Need(TheFont, "TheFont").CreateFont(kStoryFontHeight, false);
  ReturnToScript(s);
}

}  // namespace

int32_t ClosingLineLeft(size_t bytes) {
  // Halving the byte count first drops a lone last byte: 40 and 41 bytes both count as 20
  // characters and start 380 pixels left of the centre.
  return kScreenWidth / 2 - 19 * static_cast<int32_t>(bytes / 2);
}

void DrawClosingLine(ImageHandle* layer, std::string_view sjis) {
  Font& font = Need(TheFont, "TheFont");
  int32_t x = ClosingLineLeft(sjis.size());
  // The line must consist of two-byte characters, as a single-byte one would shift all the pairs
  // after it. Testing i + 1 also makes an empty line draw nothing.
  for (size_t i = 0; i + 1 < sjis.size(); i += 2) {
    const char pair[3] = {sjis[i], sjis[i + 1], 0};
    // The shadow goes first so that the white character lies over it; only the white one moves the
    // pen.
    font.DrawChar(layer, x + 2, kClosingLineTop + 2, pair, 0x7F7F7F);
    x += font.DrawChar(layer, x, kClosingLineTop, pair, 0xFFFFFF);
  }
}

void UpdateEndingCaption(Scenario& s) {
  switch (s.SubState) {
    case kDraw: DrawLayer(s); break;
    case kWipe: Wipe(s); break;
    default: Hold(s); break;
  }
}
