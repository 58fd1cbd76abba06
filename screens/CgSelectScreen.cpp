/*
 * Runs the character select as a step machine, with each Tick carrying out the step held in State.
 * Input redraws buttons only when the one under the pointer changes, and a click goes through
 * Leave, which picks a fade to black or the direct way to Exit. Hot carries the choice from Input
 * to Exit, so nothing in between may change it.
 */
#include "screens/CgSelectScreen.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "screens/ButtonLooks.h"
#include "screens/ScreenSlots.h"

std::unique_ptr<CgSelectScreen> TheCgSelectScreen;

namespace {

// Whether the program's select fades to black before it leaves, by Program.
constexpr bool kFadesToBlack[] = {false, true};

}  // namespace

CgSelectScreen::CgSelectScreen() { std::copy(std::begin(kButtonRects), std::end(kButtonRects), ButtonRects); }

void CgSelectScreen::Tick(WindowHandle) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: ExtrasFadeIn(); break;
    case kInput: Input(); break;
    case kFadeOut: ReplayFadeOut(); break;
    case kExit: Exit(); break;
    default: break;
  }
}

void CgSelectScreen::Init() {
  BeginExtrasScreen(kSelectPicture, kLooksPicture);
}

// Normal looks lie at the top of the sheet with hover looks below: character 3 hovered is cut from
// x 288, y 144.
void CgSelectScreen::DrawButton(ImageHandle* target, uint8_t button, Look look) const {
  // Input passes 0 when the pointer comes from or moves onto bare screen; button - 1 would then
  // index before the table.
  if (button < 1 || button > kBack) return;
  const bool hover = look == Look::Hover;
  const int32_t x = button == kBack ? kBackCellX : kCharacterCell * (button - 1);
  const int32_t y = !hover ? 0 : button == kBack ? kBackCellHeight : kCharacterCell;
  DrawCell(target, FrameAt(kLooksSlot), ButtonRects[button - 1], x, y);
}

void CgSelectScreen::Input() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  PrevHot = Hot;
  Hot = HitButton(ButtonRects, mouse.X, mouse.Y);
  if (Hot != PrevHot) {
    ImageHandle* screen = &Need(BackBuffer, "BackBuffer");
    DrawButton(screen, Hot, Look::Hover);
    DrawButton(screen, PrevHot, Look::Normal);
  }
  // A held button counts as soon as the pointer reaches a button.
  if (mouse.Left && Hot) {
    mouse.Left = 0;
    Leave();
  }
  if (mouse.Right) {
    mouse.Left = 0;
    mouse.Right = 0;
    // Exit goes by Hot alone, so a right click must overwrite whatever lies under the pointer.
    Hot = kBack;
    Start = platform::TimeMs();
    Leave();
  }
}

void CgSelectScreen::Leave() {
  if (kFadesToBlack[size_t(TheScenarioValues().Id)])
    BeginFadeToBlack();
  else
    State = kExit;
}

void CgSelectScreen::Exit() {
  // The gallery or the menu fades in from the screen as it was left.
  TakeSnapshot(ScreenSlot(kBeforeSlot));
  ScreenSlot(kSelectSlot).reset();
  State = kInit;
  if (Hot >= 1 && Hot <= kCharacters) {
    // Buttons 1 to 6 become groups 0 to 5.
    Need(TheScenario, "TheScenario").SelectedGroup = static_cast<uint8_t>(Hot - 1);
    SetAppMode(ModeCgGallery);
  } else if (Hot == kBack) {
    SetAppMode(ModeOmakeMenu);
  }
}

void RegisterCgSelectScreen(ModeTable& table) { table.RegisterScreen(ModeCgSelect, TheCgSelectScreen); }
