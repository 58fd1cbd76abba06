/*
 * Shows a group's scenes as thumbnails and starts the replay of the one clicked. Init composes the
 * page in one frame and keeps an untouched copy of the base picture in another; Input then draws
 * changes straight to the back buffer and uses those two frames to undo them. Tab and Page select
 * the sheet, the unlock flags and the scene numbers. A chosen side button stays in SideHover
 * through the fade until Exit turns it into a mode, while a scene leaves directly for the script
 * mode.
 */
#include "screens/MuseumScreen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/content/GameContent.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SideMenu.h"

std::unique_ptr<MuseumScreen> TheMuseumScreen;

namespace {

constexpr int kSnapshotSlot = 0;
// The composed page: Input copies a thumbnail back from here when the pointer leaves it, so it
// must follow each page change.
constexpr int kScreenSlot = 1;
constexpr int kPartsSlot = 2;
// The base picture with nothing drawn on it, used to wipe the content area.
constexpr int kCleanSlot = 3;
constexpr int kSheetSlot = 4;

constexpr uint8_t kOwnButton = SideMenu::kMuseum;
constexpr int kColumns = 3;
constexpr int32_t kThumbWidth = 160, kThumbHeight = 120;
// The divisor of the overall percentage.
constexpr int kAllScenes = 45;

ImageHandle* Screen() { return &Need(BackBuffer, "BackBuffer"); }
const ConfigBlock& Config() { return Need(ConfigData, "ConfigData"); }

void DrawCell(ImageHandle* target, int slot, const Rect& cell, int32_t x, int32_t y) {
  if (target) target->BltKeyed(FrameAt(slot), x, y, &cell, nullptr, nullptr);
}

}  // namespace

// Tabs are 194 by 56 with 2 rows between them: tab 2 spans 36, 281 to 230, 337. The size must
// match TabCell, since only the left top corner is used for drawing.
Rect MuseumScreen::TabRect(int tab) { return Rect{36, 165 + 58 * tab, 230, 221 + 58 * tab}; }
Rect MuseumScreen::PageRect(int page) { return Rect{512 + 84 * page, 32, 596 + 84 * page, 58}; }

// Slots run row by row, three to a row: slot 7 is row 2, column 1, so its corner is 261 + 166 =
// 427, 64 + 252 = 316.
Rect MuseumScreen::SlotRect(int slot) {
  const int32_t r = slot / kColumns, c = slot % kColumns;
  return Rect{261 + 166 * c, 64 + 126 * r, 421 + 166 * c, 184 + 126 * r};
}

Rect MuseumScreen::TabCell(int tab, Look look) {
  const int32_t x = 194 * static_cast<int32_t>(look);
  return Rect{x, 120 + 56 * tab, x + 194, 176 + 56 * tab};
}

// Each page button has three 26-row looks, 78 rows in all: page 1 selected starts at 456 + 78 + 52
// = 586.
Rect MuseumScreen::PageCell(int page, Look look) {
  const int32_t y = 456 + 78 * page + 26 * static_cast<int32_t>(look);
  return Rect{221, y, 305, y + 26};
}

Rect MuseumScreen::DigitCell(int digit) { return Rect{389 + 19 * digit, 456, 408 + 19 * digit, 477}; }
Rect MuseumScreen::SlotFrameCell() { return Rect{389, 477, 549, 597}; }

// Sheet cells touch, unlike the slots on the screen: slot 7 is cut from 160, 240.
Rect MuseumScreen::SlotCell(int slot) {
  const int32_t x = kThumbWidth * (slot % kColumns), y = kThumbHeight * (slot / kColumns);
  return Rect{x, y, x + kThumbWidth, y + kThumbHeight};
}

std::string MuseumScreen::ThumbnailSheet(int tab, int page) {
  // The range tests on tab come first because it indexes kSecondPage. Tab 1, page 1 gives
  // "s_sam02b.bmp"; tab 0 has no second page and gives "".
  if (tab < 0 || tab >= kTabs || page < 0 || page > kSecondPage[size_t(tab)]) return "";
  char name[32];
  std::snprintf(name, sizeof name, "s_sam%02d%c.bmp", tab + 1, page == 0 ? 'a' : 'b');
  return name;
}

// The group saved in the scenario becomes the first tab, which is how a replay or another extras
// screen leads back to the same group.
MuseumScreen::MuseumScreen() : Tab(Need(TheScenario, "TheScenario").SelectedGroup) {
  // Every flag counts, also those past a group's scenes.
  const ConfigBlock& config = Config();
  int total = 0;
  for (int g = 0; g < kTabs; ++g)
    for (int n = 0; n < kMuseumSlots; ++n)
      if (config.SceneUnlockFlags[kMuseumSlots * g + n] == 1) {
        ++Unlocked[size_t(g)];
        ++total;
      }
  // Whole percents, rounded down: 30 scenes give 3000 / 45 = 66. More than 45 set flags would
  // exceed 100, which DrawCounters shows as 100.
  Percent = total * 100 / kAllScenes;
}

void MuseumScreen::Tick(WindowHandle) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: ExtrasFadeIn(); break;
    case kInput: Input(); break;
    case kFadeOut: MuseumFadeOut(); break;
    case kExit: Exit(); break;
    default: break;
  }
}

int MuseumScreen::SceneCount() const {
  const int count = Need(TheGameContent, "TheGameContent").Shape().MuseumSceneCounts[Tab];
  // The clamp keeps scene numbers inside the group's own run of unlock flags, whatever the content
  // gives.
  return std::clamp(count, 0, kMuseumSlots);
}

bool MuseumScreen::StaffOpen() const { return Config().RouteFlags[kStaffRouteFlag] != 0; }

void MuseumScreen::DrawTab(ImageHandle* target, int tab, Look look) const {
  const Rect at = TabRect(tab);
  DrawCell(target, kPartsSlot, TabCell(tab, look), at.left, at.top);
}

void MuseumScreen::DrawPage(ImageHandle* target, int page, Look look) const {
  const Rect at = PageRect(page);
  DrawCell(target, kPartsSlot, PageCell(page, look), at.left, at.top);
}

void MuseumScreen::DrawPageButtons(ImageHandle* target) const {
  for (int page = 0; page <= kSecondPage[Tab]; ++page) DrawPage(target, page, Look::Normal);
  // Drawn last, over the normal look the loop has just given the same button.
  DrawPage(target, Page, Look::Selected);
}

void MuseumScreen::DrawSlots(ImageHandle* target) const {
  if (!target) return;
  const ConfigBlock& config = Config();
  // Slots past the group's scenes stay as the base picture shows them.
  for (int slot = 0; slot < kSlots; ++slot) {
    // The second page continues the numbering: page 1, slot 3 is scene 15.
    const int scene = kSlots * Page + slot;
    if (scene >= SceneCount()) break;
    const Rect at = SlotRect(slot);
    if (config.SceneUnlockFlags[kMuseumSlots * Tab + scene] != 0)
      DrawCell(target, kSheetSlot, SlotCell(slot), at.left, at.top);
    else
      target->GetSurface()->Fill(0x000000, &at);
  }
}

// A leading zero is left out: 7 unlocked draws only the 7 at 290, while 12 draws 1 at 271 and 2 at
// 290.
void MuseumScreen::DrawCounters(ImageHandle* target) const {
  auto digit = [&](int d, int32_t x) { DrawCell(target, kPartsSlot, DigitCell(d), x, kCounterY); };
  const int unlocked = Unlocked[Tab];
  if (unlocked / 10 != 0) digit(unlocked / 10 % 10, 271);
  digit(unlocked % 10, 290);
  const int count = SceneCount();
  if (count / 10 != 0) digit(count / 10 % 10, 329);
  digit(count % 10, 348);
  if (Percent >= 100) {
    digit(1, 400);
    digit(0, 419);
    digit(0, 438);
  } else {
    if (Percent / 10 != 0) digit(Percent / 10, 419);
    digit(Percent % 10, 438);
  }
}

void MuseumScreen::Init() {
  // Taken before anything else, while the back buffer still holds the screen that the fade starts
  // from.
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  LoadPicture(ScreenSlot(kScreenSlot), SystemPicturePath(kBasePicture).c_str());
  LoadPicture(ScreenSlot(kPartsSlot), SystemPicturePath(kPartsPicture).c_str());
  ScreenSlot(kCleanSlot) = MakePicture(kScreenWidth, kScreenHeight);
  // This copy has to precede the drawing below, or wiping would bring back the first tab's
  // thumbnails.
  if (ImageHandle* clean = FrameAt(kCleanSlot)) clean->BltKeyed(FrameAt(kScreenSlot), 0, 0, nullptr, nullptr, nullptr);
  LoadPicture(ScreenSlot(kSheetSlot), SystemPicturePath(ThumbnailSheet(Tab, Page).c_str()).c_str());

  ImageHandle* page = FrameAt(kScreenSlot);
  SideMenu::Draw(page, kOwnButton, SideMenu::Look::Own);
  // Only the chosen tab is drawn; the others appear as the base picture has them.
  DrawTab(page, Tab, Look::Selected);
  DrawPageButtons(page);
  DrawSlots(page);
  DrawCounters(page);
  // Until the ending that opens it, the staff button shows no face.
  if (!StaffOpen() && page && page->GetSurface()) page->GetSurface()->Fill(0x7F000000, &kStaffCover);
  StartStep(kFadeIn);
}

void MuseumScreen::DrawSideHoverChange() const {
  auto draw = [this](uint8_t button, bool pointer) {
    // No button and the museum's own button need no redraw; a page button already selected keeps
    // its look too.
    if (button == 0 || button == kOwnButton) return;
    if (button >= kFirstPageButton) {
      const int page = button - kFirstPageButton;
      if (page != Page) DrawPage(Screen(), page, pointer ? Look::Pointer : Look::Normal);
    } else {
      SideMenu::Draw(Screen(), button, pointer ? SideMenu::Look::Pointer : SideMenu::Look::Normal);
    }
  };
  draw(SideHover, true);
  draw(PrevSideHover, false);
}

void MuseumScreen::ShowPage() {
  LoadPicture(ScreenSlot(kSheetSlot), SystemPicturePath(ThumbnailSheet(Tab, Page).c_str()).c_str());
  // Both pictures are wiped, the back buffer for the eye and the composed page for later hover
  // changes. The page buttons and counters go only to the back buffer, because hovering restores
  // nothing but slots. Tabs lie outside the content area, so Input redraws them itself.
  for (ImageHandle* target : {Screen(), FrameAt(kScreenSlot)})
    DrawCell(target, kCleanSlot, kContentArea, kContentArea.left, kContentArea.top);
  DrawPageButtons(Screen());
  DrawSlots(Screen());
  DrawSlots(FrameAt(kScreenSlot));
  DrawCounters(Screen());
}

void MuseumScreen::Input() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  PrevSideHover = SideHover;
  PrevTabHover = TabHover;
  PrevSlotHover = SlotHover;

  // The side menu is asked first; page buttons follow as 6 and 7, and only those the group has are
  // tested.
  SideHover = SideMenu::HitTest(mouse.X, mouse.Y);
  if (SideHover == SideMenu::kNone)
    for (int page = 0; page <= kSecondPage[Tab]; ++page)
      if (PtInRect(PageRect(page), mouse.X, mouse.Y)) {
        SideHover = static_cast<uint8_t>(kFirstPageButton + page);
        break;
      }
  // A closed staff button neither highlights nor reacts.
  if (SideHover == SideMenu::kStaff && !StaffOpen()) SideHover = SideMenu::kNone;
  TabHover = 0;
  // Stored as the index plus one, so 0 can mean that no tab is under the pointer.
  for (int tab = 0; tab < kTabs && TabHover == 0; ++tab)
    if (PtInRect(TabRect(tab), mouse.X, mouse.Y)) TabHover = static_cast<uint8_t>(tab + 1);
  SlotHover = 0;
  for (int slot = 0; slot < kSlots && SlotHover == 0; ++slot)
    if (PtInRect(SlotRect(slot), mouse.X, mouse.Y)) SlotHover = static_cast<uint8_t>(slot + 1);

  if (SideHover != PrevSideHover) DrawSideHoverChange();
  if (TabHover != PrevTabHover) {
    // The current tab is skipped in both directions, so hovering never replaces its selected look.
    if (TabHover != 0 && TabHover - 1 != Tab) DrawTab(Screen(), TabHover - 1, Look::Pointer);
    if (PrevTabHover != 0 && PrevTabHover - 1 != Tab) DrawTab(Screen(), PrevTabHover - 1, Look::Normal);
  }
  if (SlotHover != PrevSlotHover) {
    // The old frame is erased by copying the same rectangle from the composed page. A slot without
    // a scene gets no frame: with 8 scenes on page 0, slot 9 stays plain.
    if (PrevSlotHover != 0) {
      const Rect at = SlotRect(PrevSlotHover - 1);
      DrawCell(Screen(), kScreenSlot, at, at.left, at.top);
    }
    if (SlotHover != 0 && kSlots * Page + SlotHover - 1 < SceneCount()) {
      const Rect at = SlotRect(SlotHover - 1);
      DrawCell(Screen(), kPartsSlot, SlotFrameCell(), at.left, at.top);
    }
  }

  // Each branch that handles the left click clears it, so one click cannot also trigger a later
  // branch.
  if (TabHover != 0 && mouse.Left) {
    // The current tab chosen again shows its first page again.
    DrawTab(Screen(), Tab, Look::Normal);
    Tab = static_cast<uint8_t>(TabHover - 1);
    DrawTab(Screen(), Tab, Look::Selected);
    Page = 0;
    ShowPage();
    mouse.Left = 0;
  }
  if (SideHover >= kFirstPageButton && mouse.Left) {
    Page = static_cast<uint8_t>(SideHover - kFirstPageButton);
    ShowPage();
    mouse.Left = 0;
  }
  if (SideHover != SideMenu::kNone && SideHover < kFirstPageButton && SideHover != kOwnButton && mouse.Left) {
    BeginFadeToBlack();
    // Remembered for the constructor, so a museum made later opens on this tab.
    Need(TheScenario, "TheScenario").SelectedGroup = Tab;
    mouse.Left = 0;
    return;
  }
  if (SlotHover != 0 && mouse.Left) {
    mouse.Left = 0;
    StartScene(kSlots * Page + SlotHover - 1);
    // StartScene moves State away from kInput only when a replay begins; after a refused click the
    // right button is still read.
    if (State != kInput) return;
  }
  if (mouse.Right) {
    // The right button acts as the title button: Exit takes its destination from SideHover.
    SideHover = SideMenu::kTitle;
    BeginFadeToBlack();
    mouse.Right = 0;
  }
}

// Only an unlocked scene of the group whose script the game's content names plays; a
// click on any other slot is used up.
void MuseumScreen::StartScene(int scene) {
  // The count is tested first, so a slot past the group's scenes never indexes the flags.
  if (scene >= SceneCount() || Config().SceneUnlockFlags[kMuseumSlots * Tab + scene] != 1) return;
  const std::string& script = Need(TheGameContent, "TheGameContent").MuseumScriptTable(Tab, scene);
  if (script.empty()) return;
  Scenario& story = Need(TheScenario, "TheScenario");
  // The music and the story's record of it are dropped together, so the record does not outlive
  // what it names.
  if (CurrentBgm) {
    DeleteBgm();
    story.PlayingBgm.reset();
  }
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  ScreenSlot(kScreenSlot) = MakePlainPicture(0x000000);
  story.SelectedGroup = Tab;
  story.SubState = 0;
  // The parts, the clean page and the sheet stay: the story's stage frames replace them.
  story.LoadScript(script.c_str());
  SetAppMode(ModeScript);
  // Leaves the input step, which Input checks, and makes the next visit start with Init.
  State = kInit;
}

void MuseumScreen::Exit() {
  // Frees frames 1 to 4; the snapshot in frame 0 is left in place.
  for (int slot = kScreenSlot; slot <= kSheetSlot; ++slot) ScreenSlot(slot).reset();
  State = kInit;
  if (SideHover != kOwnButton) SetAppMode(SideMenu::ModeOf(SideHover));
  // No exit touches the music.
  if (SideHover != SideMenu::kTitle) SideMenu::PlayExitVoice(SideHover);
}

void RegisterMuseumScreen(ModeTable& table) { table.RegisterScreen(ModeMuseum, TheMuseumScreen); }
