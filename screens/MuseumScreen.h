#pragma once
// The museum: the recollection scenes by character group. Six tabs, one or two pages of
// up to twelve thumbnails for the chosen group, counters of the group's unlocked scenes
// and of the whole in percent, and the extras' side menu to the CG gallery, the music
// room, the staff screen (once the ending that opens it is reached) and the title. A
// click on an unlocked scene stops the music and plays it in replay mode, whose end
// brings the player back here on that scene's tab. It is reached only by the end of a
// replayed script and from the staff screen, and plays no click sounds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "scenario/content/ContentShape.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class MuseumScreen : public ScreenBase {
 public:
  // In the system folder; the side menu's cells are in the parts picture too.
  static constexpr const char* kBasePicture = "museum.bmp";
  static constexpr const char* kPartsPicture = "museum_partu.bmp";

  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kFadeOut = 3, kExit = 4 };
  static constexpr int kTabs = kMuseumGroups;
  static constexpr int kSlots = 12;  // thumbnails a page
  static constexpr int kPages = 2;
  // Side hover values past the side menu's five buttons: the page buttons.
  static constexpr uint8_t kFirstPageButton = 6;
  // Groups with a second page.
  static constexpr std::array<uint8_t, kTabs> kSecondPage = {0, 1, 0, 1, 0, 0};
  // The staff button opens with this route flag.
  static constexpr int kStaffRouteFlag = 6;
  // The rectangle the staff button's face is blacked out over while it is closed.
  static constexpr Rect kStaffCover{22, 121, 211, 149};
  // What a tab or a page change wipes back to the clean picture.
  static constexpr Rect kContentArea{250, 26, 766, 570};
  static constexpr int32_t kCounterY = 35;

  enum class Look : uint8_t { Normal = 0, Pointer = 1, Selected = 2 };
  static Rect TabRect(int tab);    // 0 to 5
  static Rect PageRect(int page);  // 0 or 1
  static Rect SlotRect(int slot);  // 0 to 11
  static Rect TabCell(int tab, Look look);
  static Rect PageCell(int page, Look look);
  static Rect DigitCell(int digit);
  static Rect SlotFrameCell();
  // The thumbnail sheet of a group's page (system folder), or "" for a page it lacks;
  // slot i is its cell SlotCell(i).
  static std::string ThumbnailSheet(int tab, int page);
  static Rect SlotCell(int slot);

  MuseumScreen();
  void Tick(WindowHandle window);

  void Init();
  void Input();
  void Exit();

  uint8_t Tab = 0;   // the group shown, 0 to 5
  uint8_t Page = 0;  // 0 or 1
  int32_t Percent = 0;
  uint8_t SideHover = 0, PrevSideHover = 0;  // side buttons 1 to 5, page buttons 6 and 7; after a choice, the chosen one
  uint8_t TabHover = 0, PrevTabHover = 0;    // 1 to 6
  uint8_t SlotHover = 0, PrevSlotHover = 0;  // 1 to 12
  std::array<uint8_t, kTabs> Unlocked = {};  // unlocked scenes of each group, counted when the screen is made

 private:
  // Scenes of the group shown.
  int SceneCount() const;
  bool StaffOpen() const;
  void DrawTab(ImageHandle* target, int tab, Look look) const;
  void DrawPage(ImageHandle* target, int page, Look look) const;
  // The page buttons of the group at rest, then the current one selected.
  void DrawPageButtons(ImageHandle* target) const;
  // The thumbnails of the page shown: unlocked scenes from the sheet, locked ones black.
  void DrawSlots(ImageHandle* target) const;
  void DrawCounters(ImageHandle* target) const;
  void DrawSideHoverChange() const;
  // After a tab or a page was chosen: the content area clean, the page's buttons, sheet,
  // thumbnails and counters.
  void ShowPage();
  void StartScene(int scene);
};

extern std::unique_ptr<MuseumScreen> TheMuseumScreen;

void RegisterMuseumScreen(ModeTable& table);
