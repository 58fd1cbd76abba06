#pragma once
// The in-game menu that the message window's menu button opens over the story: the story
// picture dimmed under a panel of two buttons, one ending the game for the title, the
// other (or the right button) fading back to the story. Its opener has kept the story's
// picture in ScreenSnapshot and the mode to return to in PreviousMode; it works in
// Frame 10, 12 and 13.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class MenuDialog : public ScreenBase {
 public:
  // In the system folder.
  static constexpr const char* kPanelPicture = "menu_base.bmp";  // the panel, drawn by its opacity
  static constexpr const char* kButtonPicture = "menu_p.bmp";    // the buttons' cells

  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kFadeOut = 3, kExit = 4 };
  enum Button : uint8_t { kNoButton = 0, kToTitle = 1, kBackToStory = 2 };
  enum Slot : int { kDialogSlot = 10, kPanelSlot = 12, kButtonSlot = 13 };
  enum class Look { Normal, Hover, Pressed };

  static constexpr int kButtonCount = 2;
  static constexpr Rect kButtonRects[kButtonCount] = {{282, 232, 430, 263}, {282, 264, 518, 296}};
  // Cells: button k from column 148 (k - 1), as wide as its button, one 32-row band per look.
  static constexpr int32_t kCellColumns[kButtonCount] = {0, 148};
  static constexpr int32_t kCellHeight = 32;
  static constexpr Rect kPanelSource{0, 0, 310, 106};
  static constexpr int32_t kPanelX = 250, kPanelY = 216;
  // The story stays at 75/256 of its brightness under the panel.
  static constexpr uint32_t kDimKept = 0x4B4B4B;
  static constexpr uint32_t kDimBlack = 0xB4B4B4;
  static constexpr int kFadeEffect = 4;
  static constexpr uint32_t kFadeMs = 1000;

  MenuDialog();
  void Tick(WindowHandle window);

  void Init();
  void FadeIn();
  void Input();
  void FadeOut();
  void Exit();

  uint8_t Hot = kNoButton;      // under the pointer; after a choice, the chosen button
  uint8_t PrevHot = kNoButton;  // Hot of the last frame
  Rect ButtonRects[kButtonCount] = {};

 private:
  void DrawCell(uint8_t button, Look look) const;
  // The chosen button pressed, kept as the picture the fade-out leaves.
  void Choose(uint8_t button, const char* sound, uint8_t next);
};

extern std::unique_ptr<MenuDialog> TheMenuDialog;

void RegisterMenuDialog(ModeTable& table);
