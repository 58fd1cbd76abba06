#include "screens/LoadScreen.h"

#include <optional>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "scenario/Scenario.h"
#include "scenario/save/CheckSaveRecord.h"
#include "scenario/save/RestoreSaveRecord.h"
#include "scenario/save/SaveValues.h"
#include "scenario/save/SlotFiles.h"
#include "screens/PlainPicture.h"
#include "screens/SaveBoxes.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<LoadScreen> TheLoadScreen;

namespace {
constexpr int kBlackSlot = 11;  // the black picture between the list and the game
}  // namespace

LoadScreen::LoadScreen() : SlotPageScreen(Kind::Load) { ClearMouseLeft(); }

void LoadScreen::Tick(WindowHandle window) {
  if (TickCommonStep(window)) return;
  switch (State) {
    case kInput: Input(window); break;
    case kFadeToBlack: FadeToBlack(); break;
    case kFadeToGame: FadeToGame(); break;
    case kFinish: Finish(); break;
    case kConfirm: Confirm(window); break;
    default: break;
  }
}

void LoadScreen::Input(WindowHandle window) {
  if (!TrackPointer(window)) return;
  if (HotSlot && Need(TheMouse, "TheMouse").Left) {
    ClickSlot(window);
    return;
  }
  if (BackOnRightButton()) return;
  EndInputFrame();
}

void LoadScreen::ClickSlot(WindowHandle window) {
  ClearMouseLeft();
  // An empty slot has nothing to load.
  if (!RowUsed(HotSlot)) return;
  // Nor has a file of another length than one record, or a record that fails its check.
  if (!RowWhole(HotSlot) || !CheckSaveRecord(RowRecord(HotSlot))) {
    ShowDamagedSave(window);
    return;
  }
  OpenBox(HotSlot);
  State = kConfirm;
}

void LoadScreen::Confirm(WindowHandle window) {
  if (AnswerBox()) Load(window);
}

void LoadScreen::Load(WindowHandle window) {
  // The file is read again: what is loaded is what the disk holds now, checked whole
  // before anything of the game changes.
  SaveRecord& record = CurrentSaveRecord();
  const SlotRead read = ReadSlotFile(SlotOfRow(ChosenSlot), record);
  std::optional<CheckedSaveRecord> checked;
  if (read.Whole) checked = CheckSaveRecord(record);
  if (!checked) {
    ShowDamagedSave(window);
    State = kInput;
    return;
  }
  if (TheSaveValues().LoadForgetsSpeaker) Need(TheScenario, "TheScenario").SpeakerName.reset();
  ApplySaveRecord(window, record, std::move(*checked));
  for (int slot : {kOpeningSlot, kCleanSlot, kOldScreenSlot, kNewPageSlot, kPageSlot}) ScreenSlot(slot).reset();
  TakeSnapshot(ScreenSlot(kPageSlot));
  ScreenSlot(kBlackSlot) = MakePlainPicture(0x000000);
  StartStep(kFadeToBlack);
  ClearMouseLeft();
}

void LoadScreen::FadeToBlack() {
  const SkipInputs in = SkipInputs::Read();
  if (in.Ctrl || in.SkipEffects || in.Left) {
    ClearMouseLeft();
    CopyWholeToBackBuffer(FrameAt(kBlackSlot));
    StartStep(kFadeToGame);
    return;
  }
  // Its natural end leaves the last level drawn: the next fade starts from black.
  if (FadeFrame(kFadeEffect, kFadeMs, FrameAt(kBlackSlot), FrameAt(kPageSlot))) StartStep(kFadeToGame);
}

void LoadScreen::FadeToGame() {
  if (!Fade(kFadeEffect, kFadeMs, FrameAt(1), FrameAt(kBlackSlot), kSkipAll)) return;
  ClearMouseLeft();
  StartStep(kFinish);
}

void LoadScreen::Finish() {
  Need(TheFont, "TheFont").CreateFont(24, false);
  for (int slot = kPageSlot; slot <= kDayNamesSlot; ++slot) ScreenSlot(slot).reset();
  State = kInit;
  ClearMouseLeft();
  // The story resumes at the saved message or choice.
  SetAppMode(ModeScript);
}

void RegisterLoadScreen(ModeTable& table) { table.RegisterScreen(ModeLoad, TheLoadScreen); }
