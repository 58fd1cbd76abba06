#pragma once
// The scene replay of the extras: five scenes and a back button. In the first program a
// scene can be chosen once the story has unlocked it: the screen fades to black, the music
// stops and the scene's script runs in replay mode, whose end brings the player back here.
// The screen opens with the title music and an empty history, so a replay starts from
// nothing. The second program's build shows the five scenes open and starts nothing: a
// chosen scene fades to black and the screen starts over.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class SceneReplayScreen : public ScreenBase {
 public:
  // In the system folder.
  static constexpr const char* kBasePicture = "scene_base.bmp";    // the screen without its scenes
  static constexpr const char* kPartsPicture = "scene_parts.bmp";  // the scenes' and the back button's looks

  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kFadeOut = 3, kExit = 4 };
  static constexpr int kSceneCount = 5;
  static constexpr uint8_t kBack = 6;  // Hot of the back button; scenes are 1 to 5
  static constexpr Rect kSceneRects[kSceneCount] = {
      {98, 148, 286, 291}, {306, 148, 494, 291}, {514, 148, 702, 291}, {202, 324, 390, 467}, {410, 324, 598, 467}};
  static constexpr Rect kBackRect{718, 538, 770, 562};

  enum class Look : uint8_t { Locked = 0, Unlocked = 1, Hovered = 2 };
  // Scene 1 to 5's cell of the parts picture in a look.
  static Rect SceneCell(int scene, Look look);
  // The back button's cell: normal, or under the pointer.
  static Rect BackCell(bool hovered);

  SceneReplayScreen();
  void Tick(WindowHandle window);

  void Init();
  void Input();
  void Exit();

  uint8_t Hot = 0;      // an open scene 1 to 5 or kBack under the pointer; after a choice, the chosen one
  uint8_t PrevHot = 0;  // Hot at the start of the input step

 private:
  // The scene can be chosen: the story unlocked it, or the program has no locks.
  static bool Open(int scene);
  // The button's look at rest (an open scene or back) or under the pointer.
  static void DrawButton(ImageHandle* target, uint8_t button, bool hovered);
};

extern std::unique_ptr<SceneReplayScreen> TheSceneReplayScreen;

void RegisterSceneReplayScreen(ModeTable& table);
