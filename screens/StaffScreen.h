#pragma once
// The staff screen, the last page of the extras' side menu (reached from the museum): the
// eleven staff members of the game's content, each showing a picture over the whole
// screen when clicked (the last three also a voice line), until the next click returns to
// the list. Its side menu leads to the CG gallery, the museum, the music room and the
// title.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class StaffScreen : public ScreenBase {
 public:
  // In the system folder; the side menu's cells are the museum's parts picture.
  static constexpr const char* kBasePicture = "staff.bmp";
  static constexpr const char* kPanelPicture = "staff_01.bmp";  // beside the list

  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kFadeOut = 3, kExit = 4 };
  static constexpr Rect kPanelCell{0, 0, 493, 498};
  static constexpr int32_t kPanelX = 260, kPanelY = 64;
  static constexpr uint32_t kNameInk = 0xFFFFFF;
  static constexpr uint32_t kHoverInk = 0xFF00FF;
  static constexpr int32_t kListFontHeight = 24;
  // The height the screen leaves the font at.
  static constexpr int32_t kLeavingFontHeight = 26;

  // Entry 1 to 11: where the pointer picks it, and the box its name is drawn in.
  static Rect EntryRect(int entry);
  // Where the entry's name starts: centred on x 134 by its length in bytes.
  static int32_t NameX(int entry);
  static int32_t NameY(int entry);

  StaffScreen();
  void Tick(WindowHandle window);

  void Init();
  void Input();
  void Exit();

  uint8_t HotSide = 0, PrevHotSide = 0;    // side button 1 to 5 under the pointer; after a choice, the chosen one
  uint8_t HotEntry = 0, PrevHotEntry = 0;  // entry 1 to 11 under the pointer
  uint8_t Showing = 0;                     // an entry's picture covers the screen

 private:
  // The list as the screen opens: the own side button, the eleven names and the panel.
  static void DrawList(ImageHandle* target);
  static void DrawName(ImageHandle* target, int entry, uint32_t ink);
  void ShowEntry(int entry);
};

extern std::unique_ptr<StaffScreen> TheStaffScreen;

void RegisterStaffScreen(ModeTable& table);
