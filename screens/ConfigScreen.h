#pragma once
// The configuration screen, opened from the title and from the message window's first
// button. Pairs and rows of buttons for the display, the text speed, skip and auto;
// sliders for the seven voice groups, the music and the sound effects; and three exits
// (title, quit, back). Each choice is written into the configuration at once, except
// auto, applied on leaving; the music and the effects follow a knob while it is dragged.
// Every exit saves the configuration. It works in Frame 20 to 24, so a game in
// progress keeps its stage frames.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/ConfigLayout.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class ConfigScreen : public ScreenBase {
 public:
  // In the system folder.
  static constexpr const char* kBasePicture = "config_base.bmp";     // the screen without choices
  static constexpr const char* kButtonPicture = "config_p01.bmp";    // the buttons' cells
  static constexpr const char* kPartsPicture = "config_parts02.bmp";  // digits and the knob

  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kExit = 4 };
  enum Button : uint8_t {
    kNoButton = 0,
    kWindow = 1,
    kFullScreen = 2,
    kSpeedFirst = 3,  // 3 to 7: text speed 0 to 4
    kSpeedLast = 7,
    kSkipEvery = 8,
    kSkipReadOnly = 9,
    kAutoOn = 10,
    kAutoOff = 11,
    kTitle = 12,
    kQuit = 13,
    kBack = 14,
  };
  enum Slot : int { kOpeningSlot = 20, kScreenSlot = 21, kButtonSlot = 22, kCleanSlot = 23, kPartsSlot = 24 };
  enum Slider : uint8_t { kMusicSlider = 8, kEffectsSlider = 9 };  // 1 to 7: the voice groups

  static constexpr int kFadeEffect = 4;
  static constexpr uint32_t kFadeMs = 1000;
  static constexpr uint32_t kQuitMusicFadeMs = 1000;

  ConfigScreen();
  void Tick(WindowHandle window);

  void Init();
  void FadeIn();
  void Input(WindowHandle window);
  void Exit(WindowHandle window);

  uint8_t HotButton = kNoButton;      // under the pointer; the exit taken once the screen is left
  uint8_t PrevHotButton = kNoButton;  // HotButton at the start of the input step
  uint8_t HotSlider = 0;              // 1 to 9 under the pointer, 0 none
  uint8_t AutoChoice = 0;             // 0 auto on when leaving, 1 off
  uint8_t SkipChoice = 0;             // 0 skip passes every message, 1 read ones only
  Rect ButtonRects[kConfigButtonCount] = {};
  Rect SliderRects[kConfigSliderCount] = {};

 private:
  void Press(WindowHandle window, uint8_t button);
  void Drag(uint8_t slider, int32_t x);
  // One choice of a row moved: the old one normal, the new one selected.
  void Reselect(uint8_t old, uint8_t chosen) const;
  void DrawButton(ImageHandle* target, uint8_t button, ConfigLook look) const;
  void DrawSlider(ImageHandle* target, uint8_t slider, int32_t knobX, uint8_t value) const;
  void Leave(uint8_t exit);
};

extern std::unique_ptr<ConfigScreen> TheConfigScreen;

void RegisterConfigScreen(ModeTable& table);

// Buttons 1 and 2 as the display now is (the full-screen choice 0 or 1): the chosen one
// selected, the other normal, drawn into the back buffer from the button sheet while the
// screen holds it. The window procedure's Alt+Enter redraws them so.
void DrawDisplayChoice(uint8_t fullScreen);
