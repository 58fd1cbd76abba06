#pragma once
// The extras menu, opened by the title's extras item and returned to by the extras
// screens: a button for each extras screen of the program and one back to the title. It
// fades in from the screen before and leaves without a fade or a sound: the next screen
// fades in from a picture of this one.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/OmakeMenuLayout.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class OmakeMenu : public ScreenBase {
 public:
  // In the system folder.
  static constexpr const char* kMenuPicture = "omake.bmp";         // the whole menu
  static constexpr const char* kPartsPicture = "omake_parts.bmp";  // the buttons' looks

  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kExit = 4 };
  enum Slot : int { kBeforeSlot = 0, kMenuSlot = 1, kPartsSlot = 2 };

  OmakeMenu();
  void Tick(WindowHandle window);

  void Init();
  void Input();
  void Exit();

  Rect ButtonRects[kOmakeButtonsMax] = {};  // the items, then back
  uint8_t Hot = 0;                          // button under the pointer, 1 to n; 0 none
  uint8_t PrevHot = 0;                      // Hot at the start of the input step

 private:
  enum class Look { Normal, Hover };
  void DrawButton(ImageHandle* target, uint8_t button, Look look) const;

  const OmakeMenuLayout& layout_;
};

extern std::unique_ptr<OmakeMenu> TheOmakeMenu;

void RegisterOmakeMenu(ModeTable& table);
