/*
 * Runs the steps that the load and save screens share, one step per tick: open and fade in, read
 * the pointer and keys, turn pages, and leave. Each input frame compares the row and button under
 * the pointer with the earlier ones and repaints what changed on the back buffer from pictures
 * kept in slots. The chosen button stays in HotSide, where Exit reads it to decide where to go. A
 * page turn reads its ten slot files afresh and fades before input resumes.
 */
#include "screens/SlotPageScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/MainWindow.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "scenario/ClickSound.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/ScreensOverStory.h"
#include "scenario/save/SlotFiles.h"
#include "screens/QuitQuestion.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"
#include "screens/SlotLine.h"

namespace {

constexpr uint8_t kOpenedFromMenu = 1;
constexpr uint8_t kOpenedFromStory = 2;
constexpr Rect kThumbArea{kThumbX, kThumbY, kThumbX + kThumbW, kThumbY + kThumbH};

ImageHandle& Back() { return Need(BackBuffer, "BackBuffer"); }
Mouse& Pointer() { return Need(TheMouse, "TheMouse"); }
ConfigBlock& Config() { return Need(ConfigData, "ConfigData"); }

// The page's picture of the screen: its first and last slot counted from 1, e.g.
// "load_11_20_maus.bmp" for page 1 in its hover look.
std::string PagePicture(bool save, int page, bool hover) {
  char name[32];
  std::snprintf(name, sizeof name, "%s_%02d_%02d_%s.bmp", save ? "save" : "load", 10 * page + 1, 10 * page + 10,
                hover ? "maus" : "off");
  return SystemPicturePath(name);
}

// Part of a picture keyed onto the back buffer at its own place.
void CopyArea(ImageHandle* from, const Rect& r) { Back().BltKeyed(from, r.left, r.top, &r, nullptr, nullptr); }

}  // namespace

SlotPageScreen::SlotPageScreen(Kind kind) : layout_(SlotPageLayoutOf(TheScenarioValues().Id)), kind_(kind) {
  // The configuration's load keeps the page within 0 to 5.
  const ConfigBlock& config = Config();
  Page = static_cast<int8_t>(kind == Kind::Save ? config.LastSavePage : config.LastLoadPage);
  Keyboard& keys = Need(TheKeyboard, "TheKeyboard");
  // A press left over from the screen before would otherwise turn the page in the first input
  // frame.
  keys.Left = keys.Right = 0;
}

bool SlotPageScreen::TickCommonStep(WindowHandle window) {
  switch (State) {
    case kInit: Init(); return true;
    case kFadeIn: FadeIn(); return true;
    case kBeginExit: BeginExit(); return true;
    case kExit: Exit(window); return true;
    case kPageFade: PageFade(); return true;
    default: return false;
  }
}

void SlotPageScreen::Init() {
  SaveConfig();
  SetFullDirtyRect();
  const bool save = kind_ == Kind::Save;
  LoadPicture(ScreenSlot(kPageSlot), PagePicture(save, Page, false).c_str());
  LoadPicture(ScreenSlot(kHoverSlot), PagePicture(save, Page, true).c_str());
  TakeSnapshot(ScreenSlot(kOpeningSlot));
  // Copied before DrawLines writes into the page picture; taken later, it would hold the slot
  // lines and could no longer wipe them.
  CopyPicture(ScreenSlot(kCleanSlot), FrameAt(kPageSlot));
  LoadPicture(ScreenSlot(kBoxSlot), SystemPicturePath("confirm_base.bmp").c_str());
  LoadPicture(ScreenSlot(kBoxButtonSlot), SystemPicturePath("confirm_p.bmp").c_str());
  if (layout_.DayNamesPicture) LoadPicture(ScreenSlot(kDayNamesSlot), SystemPicturePath(layout_.DayNamesPicture).c_str());
  ReadPage();
  DrawLines(*FrameAt(kPageSlot));
  StartStep(kFadeIn);
  // Zero means no row, so a pointer already resting on a row counts as entering it in the first
  // input frame and gets its highlight and thumbnail.
  HotSlot = PrevHotSlot = 0;
}

void SlotPageScreen::FadeIn() {
  if (!Fade(kFadeEffect, kFadeMs, FrameAt(kPageSlot), FrameAt(kOpeningSlot), kSkipAll)) return;
  // What cut it short is used up.
  ClearMouseLeft();
  ClearMouseCtrl();
  State = kInput;
}

void SlotPageScreen::ReadPage() {
  for (uint8_t r = 1; r <= kSlotRows; ++r) {
    Row& row = rows_[r - 1];
    // A record is allocated on the first read and then reused, so a reference from RowRecord shows
    // other data after the next ReadPage.
    if (!row.Record) row.Record = NewSaveRecord();
    const SlotRead read = ReadSlotFile(SlotOfRow(r), *row.Record);
    row.Used = read.Used;
    row.Whole = read.Whole;
  }
}

void SlotPageScreen::DrawLines(ImageHandle& image) {
  for (uint8_t r = 1; r <= kSlotRows; ++r) DrawSlotLine(image, r, RowUsed(r), RowRecord(r), FrameAt(kDayNamesSlot));
}

void SlotPageScreen::DrawThumbnail(ImageHandle& image, uint8_t row) {
  image.BltKeyed(FrameAt(kCleanSlot), kThumbX, kThumbY, &kThumbArea, nullptr, nullptr);
  if (!RowUsed(row)) return;
  // The new page's slot is only scratch space here: TurnPage overwrites it and PageFade empties
  // it, so the thumbnail is drawn at once.
  ScreenSlot(kNewPageSlot) = MakeThumbnail(RowRecord(row));
  const Rect whole{0, 0, kThumbW, kThumbH};
  image.BltKeyed(FrameAt(kNewPageSlot), kThumbX, kThumbY, &whole, nullptr, nullptr);
}

// A page turn draws the new lines into kNewPageSlot, so kPageSlot holds lines after Init but none
// after a turn. RedrawRow draws the line itself in both cases.
ImageHandle* SlotPageScreen::RowSource() const {
  const bool clean = kind_ == Kind::Save && layout_.SaveRowsFromCleanPage;
  return FrameAt(clean ? kCleanSlot : kPageSlot);
}

void SlotPageScreen::RedrawRow(uint8_t row, ImageHandle* from, bool thumbnail) {
  CopyArea(from, SlotRowRect(row));
  if (thumbnail) DrawThumbnail(Back(), row);
  DrawSlotLine(Back(), row, RowUsed(row), RowRecord(row), FrameAt(kDayNamesSlot));
}

// The side counts from 1, so kNoSide must not come here. The width is a fixed 210, whatever the
// rectangle's right edge.
void SlotPageScreen::DrawSideButton(uint8_t side, ImageHandle* from) {
  const Rect& r = layout_.SideDrawRects[side - 1];
  CopyArea(from, Rect{r.left, r.top, r.left + 210, r.bottom});
}

void SlotPageScreen::Highlight() {
  if (HotSlot != PrevHotSlot) {
    // The old row goes first because RedrawRow also paints that row's thumbnail. Moving from row 3
    // to row 4 draws thumbnail 3, then thumbnail 4 over it; the other order would leave row 3's
    // picture beside row 4's highlight.
    if (PrevHotSlot) RedrawRow(PrevHotSlot, RowSource());
    if (HotSlot) {
      RedrawRow(HotSlot, FrameAt(kHoverSlot));
    } else if (kind_ == Kind::Save && layout_.SaveClearsThumbnail) {
      CopyArea(FrameAt(kCleanSlot), kThumbArea);
    }
  }
  if (HotSide != PrevHotSide) {
    if (HotSide) DrawSideButton(HotSide, FrameAt(kHoverSlot));
    if (PrevHotSide) DrawSideButton(PrevHotSide, FrameAt(kCleanSlot));
  }
}

bool SlotPageScreen::TrackPointer(WindowHandle window) {
  Mouse& mouse = Pointer();
  Keyboard& keys = Need(TheKeyboard, "TheKeyboard");
  PrevHotSlot = HotSlot;
  HotSlot = 0;
  for (uint8_t r = 1; r <= kSlotRows && !HotSlot; ++r)
    if (PtInRect(SlotRowRect(r), mouse.X, mouse.Y)) HotSlot = r;
  HotSide = kNoSide;
  for (uint8_t k = 1; k <= kSideButtons && !HotSide; ++k)
    if (PtInRect(layout_.SideHitRects[k - 1], mouse.X, mouse.Y)) HotSide = k;

  // Up and Down go round the rows; the pointer follows, so the next frames keep the row.
  for (const bool up : {true, false}) {
    uint8_t& key = up ? keys.Up : keys.Down;
    if (!key) continue;
    // With no row hot, Up starts at row 1 and Down at row 10. At the ends they wrap: Up from 1
    // gives 10, Down from 10 gives 1.
    if (up)
      HotSlot = HotSlot == 0 ? 1 : HotSlot == 1 ? kSlotRows : HotSlot - 1;
    else
      HotSlot = HotSlot == 0 ? kSlotRows : HotSlot == kSlotRows ? 1 : HotSlot + 1;
    const Rect r = SlotRowRect(HotSlot);
    // For row 2 this is (69, 168), inside its rectangle of y 151 to 191, so the hit test finds the
    // same row again.
    SetCursorClientPos(window, r.left + 39, r.top + 17);
    key = 0;
  }
  // Right and Left are a click on the next and previous page buttons; each key is used
  // up by its turn, so a held key turns one page.
  if (keys.Right || keys.Left) {
    HotSide = keys.Right ? kNextPage : kPreviousPage;
    // The centre must also lie in the hit rectangle for the button to stay hot; for the page
    // buttons both rectangles are the same. Next page gives (670, 317).
    const Rect& r = layout_.SideDrawRects[HotSide - 1];
    SetCursorClientPos(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    keys.Right = keys.Left = 0;
    mouse.Left = 1;
  }

  Highlight();
  if (HotSide && mouse.Left) {
    ActOnSide(window);
    mouse.Left = 0;
    return false;
  }
  return true;
}

void SlotPageScreen::ActOnSide(WindowHandle window) {
  switch (HotSide) {
    case kTitle:
    case kBack:
      PlayClickSound(kBackSound);
      State = kBeginExit;
      break;
    case kQuit:
      if (ConfirmQuit(window)) State = kExit;
      break;
    case kNextPage:
      TurnPage(1);
      break;
    case kPreviousPage:
      TurnPage(-1);
      break;
    default:
      break;
  }
}

bool SlotPageScreen::BackOnRightButton() {
  Mouse& mouse = Pointer();
  if (!mouse.Right) return false;
  // Exit goes by HotSide, so the right button has to pass for the back button, whatever lies under
  // the pointer.
  HotSide = kBack;
  PlayClickSound(kBackSound);
  mouse.Right = 0;
  StartStep(kBeginExit);
  return true;
}

void SlotPageScreen::EndInputFrame() {
  ClearMouseLeft();
  PrevHotSide = HotSide;
}

void SlotPageScreen::StorePage() const {
  ConfigBlock& config = Config();
  (kind_ == Kind::Save ? config.LastSavePage : config.LastLoadPage) = static_cast<uint8_t>(Page);
}

void SlotPageScreen::TurnPage(int step) {
  // The added kSlotPages keeps the sum from going negative, as % would keep the minus sign: back
  // from page 0 gives (0 - 1 + 6) % 6 = 5. Page must change first, since the picture names and
  // slot numbers below come from it.
  Page = static_cast<int8_t>((Page + step + kSlotPages) % kSlotPages);
  PlayClickSound(kSelectSound);
  StorePage();
  const bool save = kind_ == Kind::Save;
  LoadPicture(ScreenSlot(kPageSlot), PagePicture(save, Page, false).c_str());
  LoadPicture(ScreenSlot(kHoverSlot), PagePicture(save, Page, true).c_str());
  // The save screen takes its clean page now, before lines are drawn; the load screen takes its
  // own at the end of the fade.
  if (save) CopyPicture(ScreenSlot(kCleanSlot), FrameAt(kPageSlot));
  TakeSnapshot(ScreenSlot(kOldScreenSlot));
  CopyPicture(ScreenSlot(kNewPageSlot), FrameAt(kPageSlot));
  ReadPage();
  DrawLines(*FrameAt(kNewPageSlot));
  ClearMouseLeft();
  StartStep(kPageFade);
}

void SlotPageScreen::PageFade() {
  if (!Fade(kFadeEffect, kPageFadeMs, FrameAt(kNewPageSlot), FrameAt(kOldScreenSlot), kSkipAll)) return;
  // This copy has slot lines in it, but the side buttons and thumbnail area taken from it lie to
  // the right of the rows, which end at x 550.
  if (kind_ == Kind::Load) CopyPicture(ScreenSlot(kCleanSlot), FrameAt(kNewPageSlot));
  ScreenSlot(kOldScreenSlot).reset();
  ScreenSlot(kNewPageSlot).reset();
  State = kInput;
  // The next input frame draws the side button under the pointer again.
  HotSide = kNextPage;
  PrevHotSide = kNoSide;
  ClearMouseLeft();
}

void SlotPageScreen::OpenBox(uint8_t row) {
  ChosenSlot = row;
  // Taken before the box is drawn, since AnswerBox puts this picture back to remove the box.
  TakeSnapshot(ScreenSlot(kUnderBoxSlot));
  Back().BltAlpha(FrameAt(kBoxSlot), kConfirmX, kConfirmY, &kConfirmCell, nullptr, nullptr);
  // The box opens with both buttons in their normal look.
  HotConfirm = PrevHotConfirm = kNoAnswer;
}

bool SlotPageScreen::AnswerBox() {
  Mouse& mouse = Pointer();
  PrevHotConfirm = HotConfirm;
  HotConfirm = PtInRect(kYesRect, mouse.X, mouse.Y) ? kYes : PtInRect(kNoRect, mouse.X, mouse.Y) ? kNo : kNoAnswer;
  if (HotConfirm != PrevHotConfirm) {
    for (const auto& [button, look] : {std::pair{HotConfirm, 26}, std::pair{PrevHotConfirm, 0}}) {
      if (!button) continue;
      const Rect& at = button == kYes ? kYesRect : kNoRect;
      // Yes lies at x 0 of the button picture and No at x 70, with the normal look at y 0 and the
      // hover look at y 26. No under the pointer gives x = 70 * (2 - 1) = 70 and the cell {70, 26,
      // 200, 52}.
      const int32_t x = 70 * (button - 1);
      const Rect cell{x, look, x + at.right - at.left, look + at.bottom - at.top};
      Back().BltKeyed(FrameAt(kBoxButtonSlot), at.left, at.top, &cell, nullptr, nullptr);
    }
  }
  if (!mouse.Left) return false;
  // The click is used up even when it lands beside both buttons; the box then stays open.
  mouse.Left = 0;
  if (!HotConfirm) return false;
  CopyWholeToBackBuffer(FrameAt(kUnderBoxSlot));
  // On Yes the state is left for the caller to set.
  if (HotConfirm == kNo) State = kInput;
  return HotConfirm == kYes;
}

void SlotPageScreen::Exit(WindowHandle window) {
  Need(TheFont, "TheFont").CreateFont(24, false);
  for (int slot = kPageSlot; slot <= kDayNamesSlot; ++slot) ScreenSlot(slot).reset();
  ScreenSlot(kOldScreenSlot).reset();
  ScreenSlot(kNewPageSlot).reset();
  State = kInit;
  ClearMouseLeft();
  StorePage();
  Scenario& story = Need(TheScenario, "TheScenario");
  switch (HotSide) {
    case kTitle:
      // Leaving a running game for the title ends it; its music plays on for the title
      // to decide.
      if (story.OpenedFrom == kOpenedFromStory) LeaveStoryForTitle();
      story.OpenedFrom = 0;
      SetAppMode(ModeTitle);
      break;
    case kQuit:
      DestroyWindow(window);
      break;
    case kBack:
      // OpenedFrom is read before it is cleared; a value that is neither the story nor the menu
      // leads to the title.
      if (story.OpenedFrom == kOpenedFromStory)
        ReturnToStory();
      else if (story.OpenedFrom == kOpenedFromMenu)
        SetAppMode(ModeMenuDialog);
      else
        SetAppMode(ModeTitle);
      story.OpenedFrom = 0;
      break;
    default:
      break;
  }
}
