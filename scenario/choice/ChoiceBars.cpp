/*
 * Draws the choice bars and finds the one under a point. Bars are numbered from 1, so the story's
 * arrays are read at k - 1 and 0 can mean no bar.
 */
#include "scenario/choice/ChoiceBars.h"

#include "engine/core/GlobalObject.h"
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/message/WindowPicture.h"
#include "scenario/text/TextRow.h"

namespace {

constexpr uint32_t kChoiceInk = 0x00000000;
constexpr int32_t kTextStep = 11;  // the text is centred by half its bytes times this

}  // namespace

const ChoiceLayout& CurrentChoiceLayout() { return ChoiceLayoutOf(TheScenarioValues().Id); }

void DrawChoiceBar(const Scenario& s, int k, ChoiceLook look, bool redraw) {
  const ChoiceLayout& layout = CurrentChoiceLayout();
  ImageHandle& back = Need(BackBuffer, "BackBuffer");
  const int32_t x = layout.BarX, y = layout.BarY(k);
  // The bar is blended onto what lies there, so a redraw first brings the stage back where the
  // layout asks for it.
  if (redraw && layout.RestoreUnderBar) RestoreStage(&back, Rect{x, y, x + layout.BarWidth(), y + layout.BarHeight()});
  back.BltAlpha(SelectBaseImage.get(), x, y, &layout.Cells[look], nullptr, nullptr);
  // 20 bytes start 110 left of TextCentre, and so do 21, as the half is rounded down.
  const int32_t textX = layout.TextCentre - kTextStep * (s.ChoiceLengths[k - 1] / 2);
  DrawTextRow(&back, s.ChoiceTexts[k - 1].value_or(""), textX, y + layout.TextDrop, kChoiceInk);
}

uint8_t ChoiceAt(const Scenario& s, int32_t x, int32_t y) {
  // The second bound keeps the index inside ChoiceRects whatever ChoiceCount holds.
  for (int k = 1; k <= s.ChoiceCount && k <= kChoiceMax; ++k)
    if (PtInRect(s.ChoiceRects[k - 1], x, y)) return static_cast<uint8_t>(k);
  return 0;
}
