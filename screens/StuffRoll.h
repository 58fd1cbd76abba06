#pragma once
// The object of the closing screens: the first program's three staff rolls and the
// second program's staff picture roll and end roll are each a StuffRoll with a tick of
// their own. Only a script's set-mode command enters them; they hand the screen back to
// the script when they end. Once the player has finished the ending's route before (a
// route flag), the right button or Ctrl skips the whole roll.
#include <cstdint>
#include <initializer_list>

#include "engine/core/WindowHandle.h"
#include "screens/ScreenBase.h"

// What tells the first program's three staff rolls apart (times in ms).
struct StuffRollVariant {
  const char* Music;
  uint8_t SkipFlag;  // the RouteFlags byte that allows the skip
  uint32_t FadeInMs;
  uint32_t HoldMs;
  uint32_t ScrollMs;  // D: the whole roll passes in this time
  // The roll's last 100 rows stop where they stand once the rows above them begin to
  // leave; otherwise the roll's end scrolls on up to the top of the screen.
  bool LastRowsStand;
};

class StuffRoll : public ScreenBase {
 public:
  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kHold = 10, kScroll = 2, kWaitClick = 3, kFadeOut = 4, kFinish = 5 };

  // The first program's roll: three strips one below the other, 7101 rows in all,
  // scrolled up through a 480-pixel column in the middle of the screen.
  static constexpr const char* kStrips[3] = {"stuffroll01.bmp", "stuffroll02.bmp", "stuffroll03.bmp"};
  static constexpr const char* kBackground = "endroll01.bmp";  // in the system folder
  static constexpr int32_t kStripRows = 2367;
  static constexpr int32_t kRollRows = 3 * kStripRows;
  static constexpr int32_t kRollWidth = 480;
  static constexpr int32_t kColumnX = 160;
  static constexpr int32_t kStandingRows = 100;
  static constexpr int32_t kStandFrom = 6741;  // the first position that no longer draws them
  static constexpr int kFadeEffect = 39;
  static constexpr uint32_t kFadeOutMs = 3000;

  StuffRoll() = default;  // state, counter, start and elapsed 0

  // Right button or Ctrl: both let go, state := kFinish, true. Otherwise false and
  // nothing changes. Runs before any step, also before the first.
  bool CheckSkip();
  // Frame 1 to 4 freed, the whole back buffer black and shown whole, the script goes on.
  // Frame 0, the music and the state stay.
  void Finish(WindowHandle window);

  // The first program's roll, one step of the state each frame (the skip test is the
  // tick's).
  void RunStaffRoll(const StuffRollVariant& variant, WindowHandle window);
  void Init();
  void FadeIn(const StuffRollVariant& variant);
  void Hold(const StuffRollVariant& variant);
  void Scroll(const StuffRollVariant& variant);
  // A left click ends the wait: the last frame fades to black over the duration,
  // which Ctrl and the effect skip cut short; then the script goes on.
  void WaitClick();
  void FadeOut(uint32_t duration = kFadeOutMs);

  uint8_t Counter = 0;        // pictures shown so far (the second program's rolls)
  uint32_t PictureStart = 0;  // start of the current picture (the end roll)
};

// Whether a roll may be skipped: any of these RouteFlags bytes is set.
bool AnyRouteFlag(std::initializer_list<uint8_t> flags);

// The rolls' music: the music playing goes, the new piece plays once (not looped) unless
// music is switched off, and the story records its name in either case.
void StartRollMusic(const char* name);

// Where a scroll of `positions` steps over `duration` ms stands after `elapsed` ms. The
// product is taken wide, so that a frame after a long pause (the machine suspended) finds
// the scroll at its end instead of wrapped back to its start.
uint32_t RollPosition(uint32_t elapsed, uint32_t positions, uint32_t duration);
