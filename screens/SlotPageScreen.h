#pragma once
// What the load and save screens share: one page of ten slots out of sixty, with the
// date and time (and the story day, in the first program) of every used slot, the
// small picture of the saved screen for the row last entered, the page buttons (also
// the Right and Left keys), the title, quit and back buttons (back also the right
// button), a Yes/No box, and the fades. The page shown is remembered in the
// configuration. Work pictures live in Frame 10 to 17, 20 and 21, so a game in
// progress keeps its stage frames.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "scenario/save/SaveRecord.h"
#include "screens/ScreenBase.h"
#include "screens/SlotPageLayout.h"

class SlotPageScreen : public ScreenBase {
 public:
  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kBeginExit = 3, kExit = 4, kPageFade = 15 };
  enum Side : uint8_t { kNoSide = 0, kNextPage = 1, kPreviousPage = 2, kTitle = 3, kQuit = 4, kBack = 5 };
  enum Confirmation : uint8_t { kNoAnswer = 0, kYes = 1, kNo = 2 };
  enum Slot : int {
    kPageSlot = 10,      // the page with its slot lines
    kHoverSlot = 11,     // the page in its hover look
    kOpeningSlot = 12,   // the screen as it was when this one opened
    kCleanSlot = 13,     // the page without lines: side buttons and thumbnail area come back from it
    kUnderBoxSlot = 14,  // the screen under the Yes/No box
    kBoxSlot = 15,
    kBoxButtonSlot = 16,
    kDayNamesSlot = 17,
    kOldScreenSlot = 20,  // during a page change: the screen before it
    kNewPageSlot = 21,    // the new page; also the thumbnail
  };
  static constexpr int kFadeEffect = 4;
  static constexpr uint32_t kFadeMs = 1000;
  static constexpr uint32_t kPageFadeMs = 500;

  uint8_t HotSlot = 0, PrevHotSlot = 0;        // row under the pointer, 1 to 10, 0 none
  uint8_t HotConfirm = 0, PrevHotConfirm = 0;  // box button under the pointer
  uint8_t HotSide = 0, PrevHotSide = 0;        // side button under the pointer; the exit taken
  uint8_t ChosenSlot = 0;                      // the row clicked, kept until its box closes
  int8_t Page = 0;                             // 0 to 5

  // Slot 10 x page + row - 1 of the page shown (row 1 to 10).
  int SlotOfRow(uint8_t row) const { return 10 * Page + row - 1; }

 protected:
  enum class Kind : uint8_t { Load, Save };
  explicit SlotPageScreen(Kind kind);

  // Runs the step of a state both screens have but the input (0, 1, 3, 4 and 15); false
  // for any other state.
  bool TickCommonStep(WindowHandle window);

  // State 0: the page's pictures, the screen under it, the box's, and the page read.
  void Init();
  // State 1: the 1000 ms fade from the screen before to the page.
  void FadeIn();
  // The steps every input frame begins with: the row and side button under the
  // pointer, the Up and Down keys over the rows, the Right and Left keys as the page
  // buttons, the highlights and thumbnail, and a click on a side button. False when a
  // side button took the click, so the frame has nothing more to do.
  bool TrackPointer(WindowHandle window);
  // The right button goes back; true when it did.
  bool BackOnRightButton();
  // A frame in which nothing was chosen.
  void EndInputFrame();
  // State 15: the 500 ms fade into the next page.
  void PageFade();
  void BeginExit() { State = kExit; }
  // State 4: the pictures go and the screen is left by the side button taken.
  void Exit(WindowHandle window);

  // The box over the slot list; the row chosen is kept.
  void OpenBox(uint8_t row);
  // One frame of the box: its buttons' hover looks, and a click. Once a click lands on
  // Yes or No the box goes from the screen; No returns to the list. True for Yes.
  bool AnswerBox();

  // The ten slot files of the page, and their lines into the picture.
  void ReadPage();
  void DrawLines(ImageHandle& image);
  // The row put back on the back buffer from the picture, then its thumbnail (unless
  // left out) and its line drawn again.
  void RedrawRow(uint8_t row, ImageHandle* from, bool thumbnail = true);

  bool RowUsed(uint8_t row) const { return rows_[row - 1].Used; }
  bool RowWhole(uint8_t row) const { return rows_[row - 1].Whole; }
  const SaveRecord& RowRecord(uint8_t row) const { return *rows_[row - 1].Record; }

  const SlotPageLayout& layout_;

 private:
  void DrawThumbnail(ImageHandle& image, uint8_t row);
  void DrawSideButton(uint8_t side, ImageHandle* from);
  void Highlight();
  void ActOnSide(WindowHandle window);
  void TurnPage(int step);
  void StorePage() const;
  ImageHandle* RowSource() const;

  struct Row {
    bool Used = false;
    bool Whole = false;
    std::unique_ptr<SaveRecord> Record;
  };
  Kind kind_;
  Row rows_[kSlotRows];
};
