#pragma once
// The load screen: a click on a used slot asks Yes or No; Yes reads the slot's file,
// and a game that passes its check is restored, faded to black and into the restored
// stage, and the story goes on from the saved message or choice. A file that holds no
// loadable game says so in a box, and the screen stays on the list. Opened from the
// title and from the message window or a choice.
#include <cstdint>
#include <memory>

#include "screens/SlotPageScreen.h"

class ModeTable;

class LoadScreen : public SlotPageScreen {
 public:
  enum LoadStep : uint8_t { kFadeToBlack = 5, kFadeToGame = 6, kFinish = 7, kConfirm = 10 };

  LoadScreen();
  void Tick(WindowHandle window);

  void Input(WindowHandle window);
  void Confirm(WindowHandle window);
  void FadeToBlack();
  void FadeToGame();
  void Finish();

 private:
  void ClickSlot(WindowHandle window);
  void Load(WindowHandle window);
};

extern std::unique_ptr<LoadScreen> TheLoadScreen;

void RegisterLoadScreen(ModeTable& table);
