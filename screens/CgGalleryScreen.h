#pragma once
// The CG gallery: thumbnails of one group's CGs, where only the CGs the story has shown
// open. A click on a seen thumbnail shows the CG full screen, each further click the
// next variant the story has shown, and the click after the last one returns to the
// page. The first program has a group per character with one or two pages, and shows
// one oversized CG in a view the player drags with the mouse; the second program has
// one page. Whether a CG was seen is read only from the configuration's CG-seen flags.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/CgGalleryLayout.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class CgGalleryScreen : public ScreenBase {
 public:
  enum Step : uint8_t {
    kInit = 0,
    kFadeIn = 1,
    kInput = 2,
    kExit = 4,
    kOpenCg = 5,
    kViewCg = 6,
    kCloseCg = 7,
    kScrollView = 10,
    kPageFade = 15,
  };
  enum Slot : int {
    kPageSlot = 0,      // the screen before; the page as shown when a CG opened
    kPictureSlot = 1,   // the page picture with the thumbnails drawn in
    kBackSlot = 2,      // the back button's looks
    kThumbsSlot = 4,    // the thumbnail sheet
    kPageButtonSlot = 5,
    kFromSlot = 10,     // the screen before a CG's transition
    kCgSlot = 11,
  };
  enum Button : uint8_t { kNoButton = 0, kPageButton = 1, kBackButton = 2 };
  static constexpr int kFadeEffect = 4;  // the interlaced fade
  static constexpr int kZoomIn = 34, kZoomOut = 35;
  static constexpr uint32_t kPageFadeMs = 500;

  CgGalleryScreen();
  ~CgGalleryScreen();
  CgGalleryScreen(const CgGalleryScreen&) = delete;
  CgGalleryScreen& operator=(const CgGalleryScreen&) = delete;
  void Tick(WindowHandle window);

  void Init();
  void Input(WindowHandle window);
  void Exit();
  void OpenCg();
  void ViewCg();
  void CloseCg();
  void ScrollView(WindowHandle window);
  void PageFade();

  // Whether any variant of the CG in that slot of the current page has been shown.
  bool IsCgSeen(int group, int slot) const;

  uint8_t Group = 0;         // the selected group
  uint8_t Page = 0;          // 0 or 1
  uint8_t Variant = 0;       // the index of the next variant to show
  uint8_t Shown = 0;         // variants shown in this viewing
  uint8_t VariantCount = 0;  // names of the CG
  uint8_t Hot = 0;           // slot + 1 of the seen thumbnail under the pointer; 0 none
  uint8_t PrevHot = 0;
  uint8_t HotButton = kNoButton;
  uint8_t PrevHotButton = kNoButton;
  uint8_t PageSize[kGalleryGroupsMax * kGalleryPages] = {};
  Rect PageButtonRect = {};
  Rect BackRect = {};
  Rect Thumb[kGalleryPages][kGallerySlots] = {};  // past a page's size: empty
  // The drag view: the pointer at the last drag step (both 0 while no drag runs), the
  // offset the drag asks for, where the view is drawn, the offset shown and its size.
  int32_t AnchorX = 0, AnchorY = 0;
  int32_t WantX = 0, WantY = 0;
  int32_t DstX = 0, DstY = 0;
  int32_t SrcX = 0, SrcY = 0;
  int32_t ViewW = 0, ViewH = 0;

 private:
  // The group of the content's CG table that a selected group shows.
  int ContentGroupOf(int group) const;
  // CGs on a page of a group of the CG table (0 outside the table), or of the current group.
  int PageSizeOf(int group, int page) const;
  int PageSizeOf(int page) const;
  // The CG of the slot on the current page, and its variants' flags and names.
  int CgOf(int slot) const;
  bool VariantSeen(int group, int cg, int variant) const;
  const std::string& VariantName(int cg, int variant) const;
  void LoadPage();
  void DrawThumbnails() const;
  void DrawThumbnail(ImageHandle* target, uint8_t slot, int32_t lookY) const;
  void DrawButton(ImageHandle* target, uint8_t button, bool hover) const;
  void ShowVariant(int variant);
  void PrepareScrollView();
  // The drag view closes: the capture it took goes with it.
  void CloseScrollView();

  const CgGalleryLayout& layout_;
  int cgGroup_ = 0;  // the group of the content's CG table
  bool holdsCapture_ = false;
};

extern std::unique_ptr<CgGalleryScreen> TheCgGalleryScreen;

void RegisterCgGalleryScreen(ModeTable& table);
