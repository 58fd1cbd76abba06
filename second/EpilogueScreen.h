#pragma once
// The second program's epilogue (mode 28), on its own clock from its first frame to the
// title. Its 54 lines are typed into the message window over the story's picture, one
// character every 100 ms, some with a speaker's name above the window and a voice; after
// line 37 the picture changes, after the last one the screen is wiped to white. Then
// blossom petals fade in, and the credit strip scrolls up the right-hand column while
// sixteen pictures turn in and out like cards between the petals, up to a fixed time
// after the first frame however long the text took. The petals fade out, a final picture
// comes in from white and stays until a click or 10 s, the screen fades to white, stays
// white 3 s, and the title follows. Once the route is finished the right button or Ctrl
// jump to the end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/WindowHandle.h"
#include "scenario/text/TextWalker.h"
#include "screens/ScreenBase.h"
#include "second/CreditsFrame.h"
#include "second/PetalField.h"

class EpilogueScreen : public ScreenBase {
 public:
  // State is the outer step; the petal phase runs its own steps in Inner.
  enum Outer : uint8_t { kBuild = 0, kText = 1, kPictureFade = 2, kWipe = 3, kPetalPhase = 10 };
  enum InnerStep : uint8_t {
    kPrepareWhite = 0,
    kPetalsFadeIn = 1,
    kCredits = 2,
    kPetalsFadeOut = 3,
    kShowFinal = 4,
    kHoldFinal = 5,
    kFadeToWhite = 6,
    kHoldWhite = 7,
    kFinish = 8,
  };
  enum TextStepKind : uint8_t { kLineStart = 0, kWindow = 1, kTyping = 2, kAfterLine = 3 };

  static constexpr int kLineCount = 54;
  static constexpr int kPictureChangeLine = 38;  // the picture changes before this line
  static constexpr uint8_t kSkipFlag = 6;         // RouteFlags
  // The text: rows from (72, 476), 36 pixels apart, 50 bytes each; the name above the
  // window at y 416, centred on x 108 for 24-pixel characters.
  static constexpr int32_t kTextX = 72, kTextY = 476, kRowPitch = 36;
  static constexpr int32_t kNameY = 416;
  static constexpr uint32_t kTypingSleepMs = 100;
  static constexpr uint32_t kLineHoldMs = 2500;  // after an unvoiced line
  // Times of the steps.
  static constexpr uint32_t kPictureFadeMs = 2000, kWipeMs = 8000, kPetalsFadeInMs = 6000,
                            kPetalsFadeOutMs = 8000, kFinalFadeMs = 8000, kFinalHoldMs = 10000,
                            kWhiteFadeMs = 3000, kWhiteHoldMs = 3000;
  static constexpr int kFadeEffect = 39, kWipeEffect = 58;
  // The credits end this long after the epoch, which lies 3 s after the first frame.
  static constexpr uint32_t kEpochDelayMs = 3000;
  static constexpr int64_t kCreditsEndMs = 386412;
  // Below this the pictures' turn (an eighth of the credits) would take no time at all;
  // the credits then end at once.
  static constexpr int64_t kShortestCredits = 8;
  static constexpr int kCreditPictures = kCreditsCardCount;  // the cells that turn over the credits
  // The slots the epilogue fills besides Frame 0 and 1, and the mark on the final picture.
  static constexpr int kStripSlot = 2, kSheetSlot = 3, kFirstPetalSlot = 5;
  static constexpr int32_t kMarkX = 626, kMarkY = 494, kMarkWidth = 160, kMarkHeight = 84;
  static constexpr uint32_t kWhite = 0xFFFFFF;

  void Tick(WindowHandle window);
  // Right button or Ctrl: both let go and the end runs in this frame (true).
  bool CheckSkip();

  uint8_t Inner = 0;
  uint8_t TextStep = 0;
  std::optional<std::string> Name;  // the speaker of the next text line, until drawn
  int32_t PictureIndex = 0;         // the credits' picture now turning, 0 to 16
  int32_t LineIndex = 0;            // 0 to 54
  uint32_t PictureStart = 0;
  uint32_t Epoch = 0;
  uint32_t CreditsOffset = 0;  // when the credits began, after the epoch
  PetalField Petals;

  // Where the typing of the current line stands (from its window on).
  const std::optional<TextWalker>& Walker() const { return walker_; }

 private:
  void Build();
  void ShowText();
  void LineStart();
  void OpenWindow();
  void TypeCharacter();
  void AfterLine();
  void NextLine();
  void EndText();
  void FadePicture();
  void WipeToWhite();
  void PrepareWhite();
  void PetalsFadeIn();
  void Credits();
  void PetalsFadeOut();
  void ShowFinalPicture();
  void HoldFinalPicture();
  void FadeToWhite();
  void HoldWhite();
  void Finish();

  PetalSheets Sheets() const;
  // The credits' time: from their start to the fixed end, signed.
  int64_t CreditsTime() const { return kCreditsEndMs - int64_t{CreditsOffset}; }

  std::string line_;  // the line being typed; the walker reads it
  std::optional<TextWalker> walker_;
};

extern std::unique_ptr<EpilogueScreen> TheEpilogueScreen;
