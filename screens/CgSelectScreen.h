#pragma once
// The CG character select of the extras: six character buttons, each opening that
// character's group of the CG gallery, and back to the extras menu. No button is locked.
// The first program enters it from the extras menu and from the gallery's back button;
// the second program's menu opens its gallery directly, and its build fades to black
// before it leaves.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class CgSelectScreen : public ScreenBase {
 public:
  // In the system folder.
  static constexpr const char* kSelectPicture = "viewcg_sel.bmp";  // the whole screen
  static constexpr const char* kLooksPicture = "view_cg_char.bmp";  // the buttons' looks

  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kFadeOut = 3, kExit = 4 };
  enum Slot : int { kBeforeSlot = 0, kSelectSlot = 1, kLooksSlot = 2 };
  static constexpr int kCharacters = 6;
  static constexpr uint8_t kBack = 7;
  static constexpr int32_t kCharacterCell = 144;  // a character's looks, 144 x 144
  static constexpr int32_t kBackCellX = 864;      // back's normal look; its hover look below
  static constexpr int32_t kBackCellHeight = 24;
  // Characters 1 to 6, 144 x 144 in two rows, then back.
  static constexpr Rect kButtonRects[kBack] = {
      {144, 148, 288, 292}, {328, 148, 472, 292}, {512, 148, 656, 292}, {144, 324, 288, 468},
      {328, 324, 472, 468}, {512, 324, 656, 468}, {718, 538, 770, 562},
  };

  CgSelectScreen();
  void Tick(WindowHandle window);

  void Init();
  void Input();
  void Exit();

  Rect ButtonRects[kBack] = {};  // characters 1 to 6, then back
  uint8_t Hot = 0;               // button under the pointer, 1 to 7; 0 none; the one chosen
  uint8_t PrevHot = 0;           // Hot at the start of the input step

 private:
  enum class Look { Normal, Hover };
  void DrawButton(ImageHandle* target, uint8_t button, Look look) const;
  void Leave();
};

extern std::unique_ptr<CgSelectScreen> TheCgSelectScreen;

void RegisterCgSelectScreen(ModeTable& table);
