/*
 * Shows a menu of two or six bars, depending on the unlock flags, and starts the script of the bar
 * clicked. Init lays out the bars, Input repaints the one entered and the one left, and any left
 * click starts the fade to black. Hot keeps its value through the fade, and StartScript picks the
 * script by it.
 */
#include "screens/StartMenu.h"

#include <string>

#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "platform/Text.h"
#include "scenario/Scenario.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<StartMenu> TheStartMenu;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x00FF0000;
constexpr Rect kNormalBar{0, 0, 640, 60};
constexpr Rect kHoverBar{0, 60, 640, 120};
constexpr int32_t kBarX = 80;

}  // namespace

void StartMenu::Tick(WindowHandle) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: ExtrasFadeIn(); break;
    case kInput: Input(); break;
    case kFadeOut: ReplayFadeOut(); break;
    case kStartScript: StartScript(); break;
    default: break;
  }
}

void StartMenu::Init() {
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  if (config.SceneUnlockFlags[kFirstDayScene] == 1) EntryCount = 2;
  // Tested second, so the six entries of the main story replace the two of the first day.
  if (config.RouteFlags[kMainStoryRoute] == 1) EntryCount = 6;
  // No place reached: an empty black screen would have no way out.
  if (EntryCount == 0) {
    SetAppMode(ModeTitle);
    return;
  }
  TakeSnapshot(ScreenSlot(0));
  ScreenSlot(1) = MakePlainPicture(0x000000);
  Need(TheFont, "TheFont").CreateFont(kFontHeight, false);
  for (uint8_t k = 1; k <= EntryCount; ++k) {
    // Two bars start at y 224 and 312; six start at 48, 136 and so on down to 488.
    const int32_t y = EntryCount == 2 ? 224 + 88 * (k - 1) : 48 + 88 * (k - 1);
    Entries[k - 1] = Rect{kBarX, y, kBarX + 640, y + 60};
    DrawBar(*FrameAt(1), k, false);
  }
  StartStep(kFadeIn);
}

void StartMenu::DrawBar(ImageHandle& target, uint8_t entry, bool hover) const {
  const Rect& bar = Entries[entry - 1];
  target.BltKeyed(SelectBaseImage.get(), bar.left, bar.top, hover ? &kHoverBar : &kNormalBar, nullptr, nullptr);
  const std::string label = platform::Utf8ToSjis(TheScenarioValues().StartMenuEntries[entry - 1].Label);
  Font& font = Need(TheFont, "TheFont");
  // Two bytes count as one character, and each moves the start 13 to the left: a label of 8 bytes
  // starts at 387 - 13 * 4 = 335.
  int32_t x = 387 - 13 * static_cast<int32_t>(label.size() / 2);
  // Steps by two bytes, so a label must hold two-byte characters only; an odd last byte is not
  // drawn.
  for (size_t i = 0; i + 1 < label.size(); i += 2)
    x += font.DrawChar(&target, x, bar.top + 18, label.c_str() + i, hover ? kRed : kWhite);
}

void StartMenu::Input() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  PrevHot = Hot;
  Hot = 0;
  for (uint8_t k = 1; k <= EntryCount && !Hot; ++k)
    if (PtInRect(Entries[k - 1], mouse.X, mouse.Y)) Hot = k;
  if (Hot != PrevHot) {
    ImageHandle& back = Need(BackBuffer, "BackBuffer");
    if (Hot) DrawBar(back, Hot, true);
    if (PrevHot) DrawBar(back, PrevHot, false);
  }
  if (!mouse.Left) return;
  ClearMouseLeft();
  BeginFadeToBlack();
}

void StartMenu::StartScript() {
  TakeSnapshot(ScreenSlot(0));
  ScreenSlot(1).reset();
  // Set before the early return below, so that the next tick runs Init and builds the menu again.
  State = kInit;
  // A click beside every bar brings the menu back.
  if (Hot < 1 || Hot > EntryCount) return;
  Need(TheScenario, "TheScenario").LoadScript(TheScenarioValues().StartMenuEntries[Hot - 1].Script.c_str());
  SetAppMode(ModeScript);
}

void RegisterStartMenu(ModeTable& table) { table.RegisterScreen(ModeStartMenu, TheStartMenu); }
