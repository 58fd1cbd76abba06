#include "screens/SaveScreen.h"

#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "scenario/save/BuildSaveRecord.h"
#include "scenario/save/SlotFiles.h"
#include "screens/SaveBoxes.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<SaveScreen> TheSaveScreen;

SaveScreen::SaveScreen() : SlotPageScreen(Kind::Save) {}

void SaveScreen::Tick(WindowHandle window) {
  if (TickCommonStep(window)) return;
  if (State == kInput)
    Input(window);
  else if (State == kConfirmSave)
    ConfirmSave(window);
}

void SaveScreen::Input(WindowHandle window) {
  if (TrackPointer(window)) {
    if (HotSlot && Need(TheMouse, "TheMouse").Left) {
      // The row clicked is the one saved into, wherever the pointer goes before Yes.
      Pending = 1;
      ChosenSlot = HotSlot;
      ClearMouseLeft();
      return;
    }
    if (!Pending && BackOnRightButton()) return;
    EndInputFrame();
  }
  if (Pending && State == kInput) {
    OpenBox(ChosenSlot);
    State = kConfirmSave;
    Pending = 0;
  }
}

void SaveScreen::ConfirmSave(WindowHandle window) {
  if (AnswerBox()) Save(window);
}

void SaveScreen::Save(WindowHandle window) {
  // The record is whole before the file is touched; the file is written aside and put
  // in place only once every byte is on the disk.
  SaveRecord& record = CurrentSaveRecord();
  BuildSaveRecord(record);
  if (!WriteSlotFile(SlotOfRow(ChosenSlot), record)) ShowSaveFailed(window);
  // The row's new line shows at once; its thumbnail when the pointer next enters it.
  ReadPage();
  RedrawRow(ChosenSlot, FrameAt(kCleanSlot), false);
  State = kInput;
}

void RegisterSaveScreen(ModeTable& table) { table.RegisterScreen(ModeSave, TheSaveScreen); }
