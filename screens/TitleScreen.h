#pragma once
// The title: every way back to the start of the game leads here. On entry it saves the
// configuration, wipes what is left of the last game, starts the title music unless the
// same music plays already, and builds the title picture in four cross-fades, the last
// bringing in a strip of five items: new game, load, configuration, extras and quit.
// A chosen item fades the screen to black before its mode begins.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/ScreenBase.h"
#include "screens/TitleLayout.h"

class ModeTable;

class TitleScreen : public ScreenBase {
 public:
  // In the system folder.
  static constexpr const char* kTitlePicture = "title_base03.bmp";  // with the strip drawn in
  static constexpr const char* kStripPicture = "title_02.bmp";      // the items' cells
  static constexpr const char* kMiddlePicture = "title_base02.bmp";
  static constexpr const char* kFirstPicture = "title_base01.bmp";

  enum Item : uint8_t { kNoItem = 0, kNewGame = 1, kLoad = 2, kConfig = 3, kExtras = 4, kQuit = 5 };
  enum Step : uint8_t {
    kInit = 0,
    kFirstFade = 1,
    kSecondFade = 2,
    kRevealFade = 10,
    kStripFade = 11,
    kInput = 3,
    kFadeOut = 4,
    kExit = 5,
  };
  static constexpr int kIntroEffect = 39;
  static constexpr uint32_t kIntroMs = 1000;
  static constexpr uint32_t kStripMs = 500;
  static constexpr int kFadeOutEffect = 39;
  static constexpr uint32_t kFadeOutMs = 1200;
  static constexpr uint32_t kMusicFadeMs = 1000;
  static constexpr uint32_t kWheelStallMs = 200;

  TitleScreen();
  void Tick(WindowHandle window);

  void Init();
  void FirstFade();
  void SecondFade();
  void RevealFade();
  void StripFade();
  void Input(WindowHandle window);
  void FadeOut();
  void Exit(WindowHandle window);

  uint32_t ItemSourceY[kTitleItemCount] = {};
  Rect ItemRects[kTitleItemCount] = {};
  uint8_t HotItem = kNoItem;      // under the pointer or moved to by keys; after a choice, the chosen one
  uint8_t PrevHotItem = kNoItem;  // HotItem at the start of the input step

 private:
  enum class Look { Normal, Hover, Pressed };
  // The item's cell of the strip picture in that look.
  Rect CellOf(uint8_t item, Look look) const;
  void DrawItem(ImageHandle* target, uint8_t item, Look look) const;
  void PlaceCursorOn(WindowHandle window, uint8_t item) const;
  void Choose(uint8_t item);
  // The mode an item leads to, by the program's rules.
  uint8_t NextModeOf(uint8_t item) const;
  void ResetStory();
  void StartTitleMusic();

  const TitleLayout& layout_;
};

extern std::unique_ptr<TitleScreen> TheTitleScreen;

void RegisterTitleScreen(ModeTable& table);
