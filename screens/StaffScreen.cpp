/*
 * Runs the staff list: a click on an entry shows its picture over the whole screen, the next click
 * returns, and the side menu or the right button leaves. Input carries both views, told apart by
 * Showing. To return, the clean base picture is copied back and DrawList draws the list over it
 * again. HotSide holds the choice from the last input frame until Exit turns it into the next
 * mode.
 */
#include "screens/StaffScreen.h"

#include <climits>
#include <string>
#include <utility>

#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/ScenarioValues.h"
#include "scenario/content/GameContent.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/text/TextWalker.h"
#include "screens/ExtrasVoice.h"
#include "screens/MuseumScreen.h"
#include "screens/ScreenSlots.h"
#include "screens/SideMenu.h"

std::unique_ptr<StaffScreen> TheStaffScreen;

namespace {

constexpr int kSnapshotSlot = 0;
constexpr int kScreenSlot = 1;
constexpr int kPartsSlot = 2;  // the side menu's cells
constexpr int kCleanSlot = 3;
constexpr int kPanelSlot = 4;
constexpr int kEntrySlot = 5;

constexpr uint8_t kOwnButton = SideMenu::kStaff;
constexpr int32_t kBoxWidth = 192, kBoxHeight = 26;

ImageHandle* Screen() { return &Need(BackBuffer, "BackBuffer"); }
const StaffEntry& EntryOf(int entry) { return Need(TheGameContent, "TheGameContent").StaffTable(entry); }

}  // namespace

// Rows are 28 apart but 26 high, so the gap between two picks nothing: entry 1 ends at y 192 and
// entry 2 starts at 194.
Rect StaffScreen::EntryRect(int entry) {
  const int32_t top = 166 + 28 * (entry - 1);
  return Rect{38, top, 228, top + 26};
}

// Two bytes count as one character 24 wide, and half of that goes left of the centre: a name of 8
// bytes starts at 134 - 4 * 12 = 86. An odd byte is rounded away.
int32_t StaffScreen::NameX(int entry) { return 134 - static_cast<int32_t>(EntryOf(entry).Name.size() / 2) * 12; }
int32_t StaffScreen::NameY(int entry) { return EntryRect(entry).top + 4; }

StaffScreen::StaffScreen() = default;

void StaffScreen::Tick(WindowHandle) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: ExtrasFadeIn(); break;
    case kInput: Input(); break;
    case kFadeOut: MuseumFadeOut(); break;
    case kExit: Exit(); break;
    default: break;
  }
}

// The font must already have the list height, since the name is laid out by the font's current
// size; DrawList sets it before the first name. Markup and the other special treatments are off,
// so the walker takes the name as plain text.
void StaffScreen::DrawName(ImageHandle* target, int entry, uint32_t ink) {
  const std::string& name = EntryOf(entry).Name;
  TextLayout layout;
  layout.PenX = NameX(entry);
  layout.PenY = NameY(entry);
  layout.FontHeight = Need(TheFont, "TheFont").Size();
  layout.LineBudget = INT32_MAX;  // one line, however long
  layout.Markup = layout.Gaiji = layout.SpeakerLines = layout.ForcedBreaks = false;
  TextWalker walker(name, layout, &WindowFontMeasure());
  TextItem item;
  while (walker.Next(item))
    if (item.Kind == TextItemKind::Glyph || item.Kind == TextItemKind::Hang)
      TheFont->DrawChar24(target, item.X, item.Y, name.c_str() + item.Offset, ink);
}

void StaffScreen::DrawList(ImageHandle* target) {
  if (!target) return;
  SideMenu::Draw(target, kOwnButton, SideMenu::Look::Own);
  // The height stays set after the list is drawn, and Input relies on it when it redraws single
  // names.
  Need(TheFont, "TheFont").CreateFont(kListFontHeight, false);
  for (int entry = 1; entry <= kStaffEntries; ++entry) DrawName(target, entry, kNameInk);
  target->BltKeyed(FrameAt(kPanelSlot), kPanelX, kPanelY, &kPanelCell, nullptr, nullptr);
}

void StaffScreen::Init() {
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  LoadPicture(ScreenSlot(kScreenSlot), SystemPicturePath(kBasePicture).c_str());
  LoadPicture(ScreenSlot(kPartsSlot), SystemPicturePath(MuseumScreen::kPartsPicture).c_str());
  ScreenSlot(kCleanSlot) = MakePicture(kScreenWidth, kScreenHeight);
  // Copied before DrawList writes on the base picture, so this one stays free of names.
  if (ImageHandle* clean = FrameAt(kCleanSlot)) clean->BltKeyed(FrameAt(kScreenSlot), 0, 0, nullptr, nullptr, nullptr);
  LoadPicture(ScreenSlot(kPanelSlot), SystemPicturePath(kPanelPicture).c_str());
  DrawList(FrameAt(kScreenSlot));
  StartStep(kFadeIn);
}

void StaffScreen::ShowEntry(int entry) {
  const StaffEntry& staff = EntryOf(entry);
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  // A picture smaller than the screen needs black around it. With no picture in the slot the
  // screen stays black, but Showing is still set, so the next click returns to the list.
  Screen()->GetSurface()->Fill(0x000000, &whole);
  LoadPicture(ScreenSlot(kEntrySlot), SystemPicturePath(staff.Picture.c_str()).c_str());
  if (ImageHandle* picture = FrameAt(kEntrySlot))
    Screen()->BltKeyed(picture, kScreenWidth / 2 - picture->GetWidth() / 2, kScreenHeight / 2 - picture->GetHeight() / 2,
                       nullptr, nullptr, nullptr);
  if (entry >= kFirstVoicedStaffEntry) PlayExtrasVoice(staff.Voice);
  Showing = 1;
}

void StaffScreen::Input() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  PrevHotSide = HotSide;
  PrevHotEntry = HotEntry;
  HotSide = SideMenu::HitTest(mouse.X, mouse.Y);
  HotEntry = 0;
  for (int entry = 1; entry <= kStaffEntries && HotEntry == 0; ++entry)
    if (PtInRect(EntryRect(entry), mouse.X, mouse.Y)) HotEntry = static_cast<uint8_t>(entry);

  if (!Showing) {
    if (HotSide != PrevHotSide) SideMenu::DrawHoverChange(HotSide, PrevHotSide, kOwnButton);
    if (HotEntry != PrevHotEntry) {
      for (const auto& [entry, ink] : {std::pair{HotEntry, kHoverInk}, std::pair{PrevHotEntry, kNameInk}}) {
        if (entry == 0) continue;
        const Rect r = EntryRect(entry);
        const Rect box{r.left, r.top, r.left + kBoxWidth, r.top + kBoxHeight};
        // The old name is blacked out first; otherwise the new ink would go on top of the old.
        Screen()->GetSurface()->Fill(0x000000, &box);
        DrawName(Screen(), entry, ink);
      }
    }
    if (HotEntry != 0 && mouse.Left) {
      if (!EntryOf(HotEntry).Picture.empty()) ShowEntry(HotEntry);
      // Used up here, or the next frame could take the same click as the one that closes the
      // picture.
      mouse.Left = 0;
    }
  } else if (mouse.Left) {
    // Back to the list as it opened; the entry's voice ends with its picture.
    Screen()->BltKeyed(FrameAt(kCleanSlot), 0, 0, nullptr, nullptr, nullptr);
    DrawList(Screen());
    Showing = 0;
    DeleteVoice();
    // Showing is 0 by now, so the side menu code below runs in this same frame; a click left set
    // could also choose a side button.
    mouse.Left = 0;
  }
  if (Showing) return;

  // The own button does nothing.
  if (HotSide != SideMenu::kNone && HotSide != kOwnButton && mouse.Left) {
    BeginFadeToBlack();
    mouse.Left = 0;
  } else if (mouse.Right) {
    HotSide = SideMenu::kTitle;
    BeginFadeToBlack();
    mouse.Right = 0;
  }
}

// Both ways into the fade leave a real button in HotSide, which ModeOf needs. Slots 1 to 5 are
// emptied, but the snapshot in slot 0 is not.
void StaffScreen::Exit() {
  for (int slot = kScreenSlot; slot <= kEntrySlot; ++slot) ScreenSlot(slot).reset();
  State = kInit;
  Need(TheFont, "TheFont").CreateFont(kLeavingFontHeight, false);
  SetAppMode(SideMenu::ModeOf(HotSide));
  if (HotSide != SideMenu::kTitle) SideMenu::PlayExitVoice(HotSide);
}

void RegisterStaffScreen(ModeTable& table) { table.RegisterScreen(ModeStaff, TheStaffScreen); }
