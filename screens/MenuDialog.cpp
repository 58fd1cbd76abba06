/*
 * Shows a two-button dialog over a dimmed copy of the story's picture and acts on the choice. Tick
 * runs one step per call, picked by State: Init builds the picture, FadeIn brings it up, Input
 * waits for a choice, and Exit frees the frames and changes the mode. Input and Exit are joined by
 * Hot: it follows the pointer until Choose fixes it, and Exit reads it to pick the destination.
 */
#include "screens/MenuDialog.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "scenario/ClickSound.h"
#include "scenario/ScenarioValues.h"
#include "scenario/ScreensOverStory.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<MenuDialog> TheMenuDialog;

namespace {

// The blend by per-channel factors of the target's surface.
void BlendImage(ImageHandle* target, ImageHandle* source, int32_t x, int32_t y, uint32_t dstFactor,
                uint32_t srcFactor, const Rect* sourceRect) {
  // With no target or no surface the blend is silently skipped, so the picture stays undimmed.
  if (target && target->GetSurface())
    target->GetSurface()->BltBlend(source, x, y, dstFactor, srcFactor, sourceRect, nullptr, nullptr);
}

}  // namespace

MenuDialog::MenuDialog() { std::copy(std::begin(kButtonRects), std::end(kButtonRects), ButtonRects); }

void MenuDialog::Tick(WindowHandle) {
  // State is read once per call, so a step that changes it hands over on the next Tick.
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: FadeIn(); break;
    case kInput: Input(); break;
    case kFadeOut: FadeOut(); break;
    case kExit: Exit(); break;
    default: break;
  }
}

void MenuDialog::Init() {
  SetFullDirtyRect();
  // The story's picture, dimmed; a missing one leaves the dialog over black.
  ScreenSlot(kDialogSlot) = MakePlainPicture(0x000000);
  ImageHandle* dialog = FrameAt(kDialogSlot);
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  dialog->BltKeyed(ScreenSnapshot.get(), 0, 0, &whole, nullptr, nullptr);
  {
    std::unique_ptr<ImageHandle> black = MakePlainPicture(0x000000);
    // Black adds nothing whatever its factor, so this only scales the story's picture: a channel
    // of 200 becomes about 200 * 75 / 256 = 58.
    BlendImage(dialog, black.get(), 0, 0, kDimKept, kDimBlack, &whole);
  }
  LoadPicture(ScreenSlot(kPanelSlot), SystemPicturePath(kPanelPicture).c_str());
  LoadPicture(ScreenSlot(kButtonSlot), SystemPicturePath(kButtonPicture).c_str());
  // The panel is drawn into the dialog's picture, so both fade in together. No button cell is
  // drawn here; cells first appear when the pointer enters a button.
  dialog->BltAlpha(FrameAt(kPanelSlot), kPanelX, kPanelY, &kPanelSource, nullptr, nullptr);
  StartStep(kFadeIn);
}

void MenuDialog::FadeIn() {
  if (!Fade(kFadeEffect, kFadeMs, FrameAt(kDialogSlot), ScreenSnapshot.get(), kSkipCtrl | kSkipEffects)) return;
  State = kInput;
}

void MenuDialog::DrawCell(uint8_t button, Look look) const {
  // kNoButton stops here, which lets Input pass Hot and PrevHot without testing them.
  if (button < 1 || button > kButtonCount) return;
  const Rect& at = ButtonRects[button - 1];
  const int32_t left = kCellColumns[button - 1];
  const int32_t top = kCellHeight * static_cast<int32_t>(look);
  // The width comes from the button's rectangle, the row from the look: button 2 pressed gives
  // left 148, top 64, right 148 + 236 = 384, bottom 96.
  const Rect cell{left, top, left + (at.right - at.left), top + kCellHeight};
  Need(BackBuffer, "BackBuffer").BltKeyed(FrameAt(kButtonSlot), at.left, at.top, &cell, nullptr, nullptr);
}

// The pressed look must be drawn before the snapshot, or the fade-out would start from a picture
// without it. Hot is set here because a right click can come with the pointer elsewhere.
void MenuDialog::Choose(uint8_t button, const char* sound, uint8_t next) {
  Hot = button;
  DrawCell(button, Look::Pressed);
  TakeSnapshot(ScreenSlot(kDialogSlot));
  PlayClickSound(sound);
  StartStep(next);
}

void MenuDialog::Input() {
  // The wheel is not read here: a turn waits for the next screen that reads it.
  Mouse& mouse = Need(TheMouse, "TheMouse");
  PrevHot = Hot;
  Hot = kNoButton;
  for (uint8_t b = 1; b <= kButtonCount && !Hot; ++b)
    if (PtInRect(ButtonRects[b - 1], mouse.X, mouse.Y)) Hot = b;
  if (Hot != PrevHot) {
    DrawCell(Hot, Look::Hover);
    DrawCell(PrevHot, Look::Normal);
  }
  if (mouse.Left) {
    mouse.Left = 0;
    // Back fades to the story; the title is reached at once, from the pressed picture.
    if (Hot == kBackToStory) Choose(kBackToStory, kBackSound, kFadeOut);
    else if (Hot == kToTitle) Choose(kToTitle, kSelectSound, kExit);
  }
  // Tested after the left button, so when both are down in one frame going back to the story wins.
  if (mouse.Right) {
    Choose(kBackToStory, kBackSound, kFadeOut);
    mouse.Right = 0;
  }
}

void MenuDialog::FadeOut() {
  // The same fade as FadeIn with the two pictures swapped.
  if (!Fade(kFadeEffect, kFadeMs, ScreenSnapshot.get(), FrameAt(kDialogSlot), kSkipCtrl | kSkipEffects)) return;
  ClearMouseCtrl();
  State = kExit;
}

void MenuDialog::Exit() {
  // Back to the first step, so the next opening builds its pictures again.
  State = kInit;
  Need(TheFont, "TheFont").CreateFont(24, false);
  for (int slot : {kDialogSlot, kPanelSlot, kButtonSlot}) ScreenSlot(slot).reset();
  if (Hot == kBackToStory) {
    RestoreScreenSnapshot();
    SetAppMode(Need(TheApp, "TheApp").PreviousMode);
  } else if (Hot == kToTitle) {
    // The music goes on; the title decides about it.
    LeaveStoryForTitle();
  }
}

void RegisterMenuDialog(ModeTable& table) { table.RegisterScreen(ModeMenuDialog, TheMenuDialog); }
