#pragma once
// The save screen: a click on any slot asks Yes or No (the box opens the frame after
// the click); Yes builds the running game's record, writes it as the slot's file and
// shows its new line. A save that does not reach the disk says so in a box and leaves
// the slot's old file. Opened from the message window and from a choice.
#include <cstdint>
#include <memory>

#include "screens/SlotPageScreen.h"

class ModeTable;

class SaveScreen : public SlotPageScreen {
 public:
  enum SaveStep : uint8_t { kConfirmSave = 5 };

  SaveScreen();
  void Tick(WindowHandle window);

  void Input(WindowHandle window);
  void ConfirmSave(WindowHandle window);

  uint8_t Pending = 0;  // a slot was clicked; its box opens at the end of a later frame

 private:
  void Save(WindowHandle window);
};

extern std::unique_ptr<SaveScreen> TheSaveScreen;

void RegisterSaveScreen(ModeTable& table);
