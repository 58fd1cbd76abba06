/*
 * Works out from a button's number where it lies, which cell shows its look, and which mode and
 * voices belong to it. HitTest and Draw share RectOf, so the area that reacts is the one that is
 * drawn. A screen takes its button from HitTest and hands it to the other functions.
 */
#include "screens/SideMenu.h"

#include "engine/core/AppMode.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/effects/Random.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/content/GameContent.h"
#include "screens/ExtrasVoice.h"

namespace SideMenu {
namespace {

constexpr int kPartsSlot = 2;
constexpr int32_t kPageWidth = 194, kPageHeight = 30;  // a page button's cell
constexpr Rect kTitleRect{23, 525, 243, 575};
constexpr Rect kTitleNormal{0, 456, 220, 506};
constexpr Rect kTitlePointer{0, 506, 220, 556};

bool IsButton(uint8_t button) { return button >= kGallery && button <= kTitle; }

}  // namespace

// Rows are 30 pixels high with 2 between them: button 3 has k = 2 and gives {20, 88, 214, 118}.
Rect RectOf(uint8_t button) {
  if (button == kTitle) return kTitleRect;
  const int32_t k = button - 1;
  return Rect{20, 24 + 32 * k, 214, 54 + 32 * k};
}

// Looks run across the sheet and buttons run down it: button 3 in its own look gives {388, 60,
// 582, 90}.
Rect CellOf(uint8_t button, Look look) {
  if (button == kTitle) return look == Look::Pointer ? kTitlePointer : kTitleNormal;
  const int32_t k = button - 1;
  const int32_t column = look == Look::Normal ? 0 : look == Look::Pointer ? 1 : 2;
  return Rect{kPageWidth * column, kPageHeight * k, kPageWidth * (column + 1), kPageHeight * (k + 1)};
}

uint8_t HitTest(int32_t x, int32_t y) {
  for (uint8_t b = kGallery; b <= kTitle; ++b)
    if (PtInRect(RectOf(b), x, y)) return b;
  return kNone;
}

void Draw(ImageHandle* target, uint8_t button, Look look) {
  // Keeps kNone out of the arithmetic, where k would be -1.
  if (!IsButton(button)) return;
  const Rect at = RectOf(button);
  const Rect cell = CellOf(button, look);
  target->BltKeyed(FrameAt(kPartsSlot), at.left, at.top, &cell, nullptr, nullptr);
}

// Meant for a change only: if hot equalled previous, the normal look would be drawn last and hide
// the highlight.
void DrawHoverChange(uint8_t hot, uint8_t previous, uint8_t own) {
  ImageHandle* screen = &Need(BackBuffer, "BackBuffer");
  if (hot != own) Draw(screen, hot, Look::Pointer);
  if (previous != own) Draw(screen, previous, Look::Normal);
}

uint8_t ModeOf(uint8_t button) {
  switch (button) {
    case kGallery: return ModeCgGallery;
    case kMuseum: return ModeMuseum;
    case kMusicRoom: return ModeBgmRoom;
    case kStaff: return ModeStaff;
    // kNone ends up here too, so a caller checks for a hit before it asks for the mode.
    default: return ModeTitle;
  }
}

void PlayExitVoice(uint8_t button) {
  if (Need(ConfigData, "ConfigData").VoiceOff) return;
  // The rows are side buttons 1 to 4, so both screens read the row of the button chosen.
  const uint32_t r = static_cast<uint32_t>(Random::Next()) * platform::TimeMs();
  // The product is cut to 32 bits, and its remainder, 0 to 2, picks the voice in the button's row.
  PlayExtrasVoice(Need(TheGameContent, "TheGameContent").ExitVoiceTable(button, int(r % 3)));
}

}  // namespace SideMenu
