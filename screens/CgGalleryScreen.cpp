/*
 * Runs the CG gallery as a state machine stepped by Tick. Thumbnails are drawn into the page
 * picture, while hover looks go straight onto the back buffer. A click in Input opens the first
 * seen variant; OpenCg then leads to ViewCg or ScrollView, ViewCg goes back to OpenCg for each
 * further variant, and CloseCg returns to Input. Hot keeps the clicked slot through the whole
 * viewing and, with Page and cgGroup_, gives the CG number, so none of the three may change before
 * the CG closes.
 */
#include "screens/CgGalleryScreen.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/MainWindow.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/content/GameContent.h"
#include "scenario/stage/CgSeen.h"
#include "screens/ButtonLooks.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<CgGalleryScreen> TheCgGalleryScreen;

namespace {

// The hover look lies one button height down: 570 - 534 = 36 for the page button, 562 - 538 = 24
// for back.
constexpr int32_t kButtonHoverY[] = {0, 36, 24};  // by button: the page button's, back's

const GameContent& Content() { return Need(TheGameContent, "TheGameContent"); }

// A picture of the system folder; a name the content leaves empty is an empty picture.
void LoadSystemPicture(int slot, const std::string& name) {
  if (name.empty())
    ScreenSlot(slot) = std::make_unique<ImageHandle>();
  else
    LoadPicture(ScreenSlot(slot), SystemPicturePath(name.c_str()).c_str());
}

// Drag offsets are summed in 64 bits and cut to the int32_t range here, so a long drag cannot
// overflow.
int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

CgGalleryScreen::CgGalleryScreen() : layout_(CgGalleryLayoutOf(TheScenarioValues().Id)) {
  Group = Need(TheScenario, "TheScenario").SelectedGroup;
  // PageSizeOf reads cgGroup_ and PageSize, so both must be filled before the thumbnail loop.
  cgGroup_ = ContentGroupOf(Group);
  std::copy(std::begin(layout_.PageSizes), std::end(layout_.PageSizes), PageSize);
  PageButtonRect = layout_.PageButton;
  BackRect = layout_.Back;
  for (int p = 0; p < kGalleryPages; ++p)
    for (int s = 0; s < PageSizeOf(p); ++s)
      Thumb[p][s] = ThumbnailRect(layout_.Grids[kGalleryPages * cgGroup_ + p], s);
}

CgGalleryScreen::~CgGalleryScreen() {
  // However the screen is left, a drag in progress lets the mouse go.
  if (holdsCapture_ && GetCapture()) ReleaseCapture();
}

void CgGalleryScreen::Tick(WindowHandle window) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: ExtrasFadeIn(); break;
    case kInput: Input(window); break;
    case kExit: Exit(); break;
    case kOpenCg: OpenCg(); break;
    case kViewCg: ViewCg(); break;
    case kCloseCg: CloseCg(); break;
    case kScrollView: ScrollView(window); break;
    case kPageFade: PageFade(); break;
    default: break;
  }
}

int CgGalleryScreen::ContentGroupOf(int group) const { return layout_.Groups == 1 ? 0 : group; }

int CgGalleryScreen::PageSizeOf(int group, int page) const {
  // Outside the table the size is 0, so loops over such a page do nothing.
  if (group < 0 || group >= layout_.Groups || page < 0 || page >= kGalleryPages) return 0;
  // The cap keeps slot indexes within the 15 entries that Thumb has for a page.
  return std::min<int>(PageSize[kGalleryPages * group + page], kGallerySlots);
}

int CgGalleryScreen::PageSizeOf(int page) const { return PageSizeOf(cgGroup_, page); }

// Page 1 carries on the count of page 0: with 12 CGs on page 0, slot 3 of page 1 is CG 15.
int CgGalleryScreen::CgOf(int slot) const { return Page * PageSizeOf(0) + slot; }

bool CgGalleryScreen::VariantSeen(int group, int cg, int variant) const {
  const int index = CgSeenFlagIndex(group, cg, variant);
  // A negative index counts as not seen, and is tested first because the cast would turn it into a
  // huge flag number.
  return index >= 0 && Need(ConfigData, "ConfigData").CgSeenFlag(static_cast<uint32_t>(index)) != 0;
}

const std::string& CgGalleryScreen::VariantName(int cg, int variant) const {
  return Content().CgNameTable(cgGroup_, cg, variant);
}

// Takes the selected group and maps it to the CG table itself, unlike VariantSeen, which expects a
// group of the table.
bool CgGalleryScreen::IsCgSeen(int group, int slot) const {
  const int g = ContentGroupOf(group);
  const int cg = Page * PageSizeOf(g, 0) + slot;
  const int variants = Content().Shape().CgVariants;
  for (int v = 0; v < variants; ++v)
    if (VariantSeen(g, cg, v)) return true;
  return false;
}

// Loads the page picture without its thumbnails, so DrawThumbnails has to follow, and only after
// the thumbnail sheet is loaded here.
void CgGalleryScreen::LoadPage() {
  if (layout_.PagePicture) {
    LoadSystemPicture(kPictureSlot, layout_.PagePicture);
    LoadSystemPicture(kThumbsSlot, layout_.ThumbnailPicture);
    ScreenSlot(kPageButtonSlot).reset();
    return;
  }
  const GalleryPictures& pictures = Content().GalleryPictureTables(cgGroup_, Page);
  LoadSystemPicture(kPictureSlot, pictures.Page);
  LoadSystemPicture(kThumbsSlot, pictures.Thumbnails);
  // A page without a page button has no sheet: nothing of another screen's is drawn.
  if (pictures.PageButtons.empty())
    ScreenSlot(kPageButtonSlot).reset();
  else
    LoadSystemPicture(kPageButtonSlot, pictures.PageButtons);
}

void CgGalleryScreen::DrawThumbnail(ImageHandle* target, uint8_t slot, int32_t lookY) const {
  // Slots count from 1 here, so Hot or PrevHot can be passed while 0 and nothing is drawn.
  if (slot < 1 || slot > PageSizeOf(Page)) return;
  DrawCell(target, FrameAt(kThumbsSlot), Thumb[Page][slot - 1], kThumbWidth * (slot - 1), lookY);
}

void CgGalleryScreen::DrawThumbnails() const {
  for (int s = 0; s < PageSizeOf(Page); ++s)
    DrawThumbnail(FrameAt(kPictureSlot), static_cast<uint8_t>(s + 1), IsCgSeen(Group, s) ? kThumbSeenY : 0);
}

void CgGalleryScreen::DrawButton(ImageHandle* target, uint8_t button, bool hover) const {
  // kNoButton matches neither branch, so Input may pass it unchecked.
  if (button == kPageButton)
    DrawCell(target, FrameAt(kPageButtonSlot), PageButtonRect, 0, hover ? kButtonHoverY[button] : 0);
  else if (button == kBackButton)
    DrawCell(target, FrameAt(kBackSlot), BackRect, 0, hover ? kButtonHoverY[button] : 0);
}

void CgGalleryScreen::Init() {
  TakeSnapshot(ScreenSlot(kPageSlot));
  LoadPage();
  LoadSystemPicture(kBackSlot, kGalleryBackPicture);
  DrawThumbnails();
  StartStep(kFadeIn);
}

void CgGalleryScreen::Input(WindowHandle) {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  PrevHot = Hot;
  // The first thumbnail under the pointer decides; one not seen gives nothing.
  const uint8_t slot = HitButton(std::span<const Rect>(Thumb[Page], size_t(PageSizeOf(Page))), mouse.X, mouse.Y);
  Hot = slot && IsCgSeen(Group, slot - 1) ? slot : 0;
  // The page button reacts only when the group has a second page.
  HotButton = PageSizeOf(1) > 0 && PtInRect(PageButtonRect, mouse.X, mouse.Y) ? kPageButton
              : PtInRect(BackRect, mouse.X, mouse.Y)                          ? kBackButton
                                                                              : kNoButton;
  ImageHandle* screen = &Need(BackBuffer, "BackBuffer");
  // Hot holds only seen thumbnails, so the one left behind returns to the seen look without its
  // flags being read again.
  if (Hot != PrevHot) {
    DrawThumbnail(screen, Hot, kThumbHoverY);
    DrawThumbnail(screen, PrevHot, kThumbSeenY);
  }
  if (HotButton != PrevHotButton) {
    DrawButton(screen, HotButton, true);
    DrawButton(screen, PrevHotButton, false);
  }

  // A held button counts as soon as the pointer reaches a seen thumbnail or a button.
  if (mouse.Left && Hot) {
    mouse.Left = 0;
    // Both snapshots show the page: kPageSlot keeps it for CloseCg to return to, while kFromSlot
    // is taken again before each later transition.
    TakeSnapshot(ScreenSlot(kPageSlot));
    TakeSnapshot(ScreenSlot(kFromSlot));
    ScreenSlot(kCgSlot) = std::make_unique<ImageHandle>();
    const int cg = CgOf(Hot - 1);
    VariantCount = static_cast<uint8_t>(Content().CgVariantCount(cgGroup_, cg));
    Shown = 0;
    Variant = 0;
    // The first seen variant need not be variant 0: if only variant 2 was seen, it opens and
    // Variant becomes 3.
    for (int v = 0; v < VariantCount; ++v)
      if (VariantSeen(cgGroup_, cg, v)) {
        ShowVariant(v);
        break;
      }
  }
  if (mouse.Left && HotButton) {
    mouse.Left = 0;
    if (HotButton == kPageButton) {
      // Flips between 0 and 1, and must come before LoadPage and DrawThumbnails, which both read
      // Page.
      Page = static_cast<uint8_t>(1 - Page);
      LoadPage();
      DrawThumbnails();
      StartStep(kPageFade);
    } else {
      StartStep(kExit);
    }
  }
  // Tested last, so if both buttons are down, leaving replaces the step that the left button has
  // just started.
  if (mouse.Right) {
    mouse.Right = 0;
    StartStep(kExit);
  }
  PrevHotButton = HotButton;
}

void CgGalleryScreen::ShowVariant(int variant) {
  std::string folder;
  Need(TheDataFolders, "TheDataFolders").GetFolderPath(&folder, kFolderPictures);
  LoadPicture(ScreenSlot(kCgSlot), (folder + VariantName(CgOf(Hot - 1), variant)).c_str());
  // One past the picture being shown, which is where ViewCg resumes its search.
  Variant = static_cast<uint8_t>(variant + 1);
  // Input set this to 0, so OpenCg sees 1 for the first picture and picks the zoom.
  ++Shown;
  StartStep(kOpenCg);
}

void CgGalleryScreen::PageFade() {
  // Until Fade reports its end the method returns here, and the next Tick calls it again.
  if (!Fade(kFadeEffect, kPageFadeMs, FrameAt(kPictureSlot), FrameAt(kPageSlot), kSkipAll)) return;
  State = kInput;
  // The page button is drawn again under the pointer.
  HotButton = kPageButton;
  // Input compares against this value, so a pointer still on the button counts as newly arrived
  // and gets the hover look drawn.
  PrevHotButton = kNoButton;
  ClearMouseLeft();
}

void CgGalleryScreen::OpenCg() {
  // The first picture of a viewing zooms in; its further variants fade in.
  const int effect = Shown == 1 ? kZoomIn : kFadeEffect;
  if (!Fade(effect, layout_.OpenMs, FrameAt(kCgSlot), FrameAt(kFromSlot), kSkipAll)) return;
  // The click or Ctrl that cut it short is not taken by the viewer as well.
  ClearMouseCtrl();
  ClearMouseLeft();
  // Hot counts from 1, so 1 means slot 0; a ScrollGroup of -1 turns the drag view off.
  if (layout_.ScrollGroup >= 0 && cgGroup_ == layout_.ScrollGroup && Page == 0 && Hot == 1) {
    PrepareScrollView();
    State = kScrollView;
  } else {
    State = kViewCg;
  }
}

void CgGalleryScreen::ViewCg() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  if (!mouse.Left) return;
  mouse.Left = 0;
  // The next variant the story has shown; variants it has not shown are passed over.
  const int cg = CgOf(Hot - 1);
  const int variants = Content().Shape().CgVariants;
  // With variants 0 and 3 seen out of 5, the search after variant 0 starts at 1 and stops at 3;
  // the next one starts at 4, reaches 5 and closes the CG.
  int index = Variant;
  while (index < variants && !VariantSeen(cgGroup_, cg, index)) ++index;
  // Taken before the branch because both ways need it: OpenCg and CloseCg each start from this
  // slot.
  TakeSnapshot(ScreenSlot(kFromSlot));
  // The range test comes first, so no name is asked for past the last variant; an empty name ends
  // the viewing too.
  if (index < variants && !VariantName(cg, index).empty()) {
    ShowVariant(index);
    return;
  }
  StartStep(kCloseCg);
}

void CgGalleryScreen::CloseCg() {
  if (!Fade(kZoomOut, layout_.CloseMs, FrameAt(kPageSlot), FrameAt(kFromSlot), kSkipAll)) return;
  ClearMouseLeft();
  ClearMouseCtrl();
  // Where Hot is kept, the next Input still knows the clicked thumbnail and restores its seen look
  // if the pointer has moved off.
  if (layout_.CloseForgetsHot) Hot = PrevHot = 0;
  State = kInput;
}

void CgGalleryScreen::PrepareScrollView() {
  AnchorX = AnchorY = WantX = WantY = 0;
  const ImageHandle* cg = FrameAt(kCgSlot);
  const int32_t w = cg ? cg->GetWidth() : 0, h = cg ? cg->GetHeight() : 0;
  // A side larger than the screen scrolls; a smaller one is centred.
  DstX = w > kScreenWidth ? 0 : kScreenWidth / 2 - w / 2;
  // On a screen 800 wide, a CG 600 wide would get DstX = 400 - 300 = 100 and ViewW = 600.
  ViewW = w > kScreenWidth ? kScreenWidth : w;
  DstY = h > kScreenHeight ? 0 : kScreenHeight / 2 - h / 2;
  ViewH = h > kScreenHeight ? kScreenHeight : h;
  SrcX = SrcY = 0;
  Start = platform::TimeMs();
}

void CgGalleryScreen::ScrollView(WindowHandle window) {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  if (mouse.Left) {
    // An anchor of (0, 0) means no drag yet: the first tick of a press sets it to the pointer, so
    // the offset does not jump.
    if (AnchorX == 0 && AnchorY == 0) {
      AnchorX = mouse.X;
      AnchorY = mouse.Y;
      // Held past the window's edge, the drag goes on.
      if (!GetCapture()) {
        SetCapture(window);
        holdsCapture_ = true;
      }
    }
    // Dragging to the left shows more of the right side.
    WantX = Clamp(int64_t{WantX} + AnchorX - mouse.X);
    // The wanted offset may run past the picture's edge. If SrcY can reach 200 and the drag asks
    // for 250, it must come back by 50 before the view moves, unless the button is let go.
    WantY = Clamp(int64_t{WantY} + AnchorY - mouse.Y);
    // The anchor follows the pointer, so each tick adds only the movement since the last one.
    AnchorX = mouse.X;
    AnchorY = mouse.Y;
  } else {
    // Let go, the offset snaps to what is shown, so a drag back moves at once.
    WantX = SrcX;
    WantY = SrcY;
    AnchorX = AnchorY = 0;
    if (GetCapture()) ReleaseCapture();
    holdsCapture_ = false;
    if (mouse.Right) {
      mouse.Right = 0;
      CloseScrollView();
      return;
    }
  }
  ImageHandle* cg = FrameAt(kCgSlot);
  const int32_t w = cg ? cg->GetWidth() : 0, h = cg ? cg->GetHeight() : 0;
  // The lower bound is applied last: a CG narrower than the screen has a negative limit, which
  // becomes 0. One 1000 wide on a screen 800 wide stops at 200.
  SrcX = std::max(std::min(WantX, w - kScreenWidth), 0);
  SrcY = std::max(std::min(WantY, h - kScreenHeight), 0);
  const Rect shown{SrcX, SrcY, SrcX + ViewW, SrcY + ViewH};
  Need(BackBuffer, "BackBuffer").BltKeyed(cg, DstX, DstY, &shown, nullptr, nullptr);
  // The right button during a drag closes the view as well.
  if (mouse.Right) {
    mouse.Right = 0;
    CloseScrollView();
  }
}

void CgGalleryScreen::CloseScrollView() {
  if (holdsCapture_ && GetCapture()) ReleaseCapture();
  // Cleared so that the destructor does not release a capture that is no longer this screen's.
  holdsCapture_ = false;
  // Keeps the view as scrolled, since CloseCg zooms out from this slot.
  TakeSnapshot(ScreenSlot(kFromSlot));
  StartStep(kCloseCg);
}

void CgGalleryScreen::Exit() {
  // Covers slots 1 to 5 only; the snapshots and the CG in slots 0, 10 and 11 are not reset here.
  for (int slot = kPictureSlot; slot <= kPageButtonSlot; ++slot) ScreenSlot(slot).reset();
  State = kInit;
  SetAppMode(layout_.ExitMode);
}

void RegisterCgGalleryScreen(ModeTable& table) { table.RegisterScreen(ModeCgGallery, TheCgGalleryScreen); }
