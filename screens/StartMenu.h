#pragma once
// The start-from menu: the places of the story the player has reached, as bars on a
// black screen (two once the first day is reached, six once the main story is); a click
// fades to black and starts the chosen place's script, a click beside the bars brings
// the menu back. With no place reached yet there is nothing to choose: it gives way to
// the title.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "scenario/ScenarioValues.h"
#include "screens/ScreenBase.h"

class ModeTable;

class StartMenu : public ScreenBase {
 public:
  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kFadeOut = 3, kStartScript = 4 };
  // The flags that unlock two and six places.
  static constexpr int kFirstDayScene = 20;
  static constexpr int kMainStoryRoute = 6;
  static constexpr int32_t kFontHeight = 26;

  void Tick(WindowHandle window);

  void Init();
  void Input();
  void StartScript();

  uint8_t EntryCount = 0;  // 0, 2 or 6
  Rect Entries[kStartMenuEntries] = {};
  uint8_t Hot = 0, PrevHot = 0;  // entry under the pointer, 1 to EntryCount, 0 none

 private:
  void DrawBar(ImageHandle& target, uint8_t entry, bool hover) const;
};

extern std::unique_ptr<StartMenu> TheStartMenu;

void RegisterStartMenu(ModeTable& table);
