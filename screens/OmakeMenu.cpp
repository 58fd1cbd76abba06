#include "screens/OmakeMenu.h"

#include <algorithm>
#include <span>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "scenario/ScenarioValues.h"
#include "screens/ButtonLooks.h"
#include "screens/ScreenSlots.h"

std::unique_ptr<OmakeMenu> TheOmakeMenu;

OmakeMenu::OmakeMenu() : layout_(OmakeMenuLayoutOf(TheScenarioValues().Id)) {
  std::copy(std::begin(layout_.Buttons), std::end(layout_.Buttons), ButtonRects);
}

void OmakeMenu::Tick(WindowHandle) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: ExtrasFadeIn(); break;
    case kInput: Input(); break;
    case kExit: Exit(); break;
    default: break;
  }
}

void OmakeMenu::Init() {
  BeginExtrasScreen(kMenuPicture, kPartsPicture);
}

void OmakeMenu::DrawButton(ImageHandle* target, uint8_t button, Look look) const {
  if (button < 1 || button > layout_.ButtonCount) return;
  const bool hover = look == Look::Hover;
  const bool back = button == layout_.ButtonCount;
  const int32_t x = back ? (hover ? kOmakeBackHoverX : 0) : (hover ? kOmakeItemHoverX : 0);
  const int32_t y = back ? kOmakeBackCellY : kOmakeItemCellHeight * (button - 1);
  DrawCell(target, FrameAt(kPartsSlot), ButtonRects[button - 1], x, y);
}

void OmakeMenu::Input() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  PrevHot = Hot;
  Hot = HitButton(std::span<const Rect>(ButtonRects, size_t(layout_.ButtonCount)), mouse.X, mouse.Y);
  if (Hot != PrevHot) {
    ImageHandle* screen = &Need(BackBuffer, "BackBuffer");
    DrawButton(screen, Hot, Look::Hover);
    DrawButton(screen, PrevHot, Look::Normal);
  }

  // A held button counts as soon as the pointer reaches a button. One that leads to a
  // screen not built yet takes the click, and the menu stays as it is.
  if (mouse.Left && Hot) {
    mouse.Left = 0;
    if (Need(TheApp, "TheApp").Modes.HasScreen(layout_.Modes[Hot - 1])) StartStep(kExit);
  }
  if (layout_.RightClickGoesBack && mouse.Right) {
    mouse.Left = 0;
    mouse.Right = 0;
    Hot = static_cast<uint8_t>(layout_.ButtonCount);
    State = kExit;
  }
}

void OmakeMenu::Exit() {
  // The next screen fades in from the menu as it was left; the parts stay until the
  // next screen replaces them.
  TakeSnapshot(ScreenSlot(kBeforeSlot));
  ScreenSlot(kMenuSlot).reset();
  State = kInit;
  if (Hot >= 1 && Hot <= layout_.ButtonCount) SetAppMode(layout_.Modes[Hot - 1]);
}

void RegisterOmakeMenu(ModeTable& table) { table.RegisterScreen(ModeOmakeMenu, TheOmakeMenu); }
