/*
 * Plays a closing roll: a background fades in, a tall picture scrolls up over it, a click is
 * awaited and the screen fades to black. RunStaffRoll runs the step named by State each frame, and
 * a step hands on by changing State. The screen slots carry the pictures between steps: 0 the
 * frame a fade starts from, 1 the roll and later plain black, 2 the background. A skip goes to
 * Finish from whatever step is current, while the click path ends in FadeOut.
 */
#include "screens/StuffRoll.h"

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

bool StuffRoll::CheckSkip() {
  if (!TakeSkipInput()) return false;
  // Finish measures no time, so State alone is set; RunStaffRoll tests the skip before its switch,
  // and Finish runs in the same frame.
  State = kFinish;
  return true;
}

void StuffRoll::Finish(WindowHandle) {
  for (int slot = 1; slot <= 4; ++slot) ScreenSlot(slot).reset();
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  Need(BackBuffer, "BackBuffer").GetSurface()->Fill(0x000000, &whole);
  // A skip in the roll's first frame comes before any step has made the whole screen
  // dirty; the story before it may have left only its message area so.
  SetFullDirtyRect();
  SetAppMode(ModeScript);
}

bool AnyRouteFlag(std::initializer_list<uint8_t> flags) {
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  // An index past the end of RouteFlags counts as not set, and an empty list gives false.
  for (uint8_t flag : flags)
    if (flag < sizeof config.RouteFlags && config.RouteFlags[flag] != 0) return true;
  return false;
}

void StartRollMusic(const char* name) {
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  ReplaceBgm(name, config.BgmOff == 1, config.BgmVolume, false);
  Need(TheScenario, "TheScenario").PlayingBgm = name;
}

uint32_t RollPosition(uint32_t elapsed, uint32_t positions, uint32_t duration) {
  // A scroll with no duration is over at once, which also keeps the division below from a zero.
  // Otherwise the result is rounded down: 30000 of 60000 ms over 7101 positions gives 3550.
  if (duration == 0) return positions;
  const uint64_t p = uint64_t{elapsed} * positions / duration;
  return p >= positions ? positions : static_cast<uint32_t>(p);
}

void StuffRoll::RunStaffRoll(const StuffRollVariant& variant, WindowHandle window) {
  if (AnyRouteFlag({variant.SkipFlag})) CheckSkip();
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: FadeIn(variant); break;
    case kHold: Hold(variant); break;
    case kScroll: Scroll(variant); break;
    case kWaitClick: WaitClick(); break;
    case kFadeOut: FadeOut(); break;
    case kFinish: Finish(window); break;
    default: break;
  }
}

void StuffRoll::Init() {
  SetFullDirtyRect();
  TakeSnapshot(ScreenSlot(0));
  std::unique_ptr<ImageHandle>& roll = ScreenSlot(1);
  roll = MakePicture(kRollWidth, kRollRows);
  // The strips land at rows 0, 2367 and 4734. Slot 3 is emptied after each copy, so one strip at a
  // time is held beside the joined picture.
  for (int k = 0; k < 3; ++k) {
    std::unique_ptr<ImageHandle>& strip = ScreenSlot(3);
    LoadPicture(strip, SystemPicturePath(kStrips[k]).c_str());
    const Rect rows{0, 0, kRollWidth, kStripRows};
    roll->BltKeyed(strip.get(), 0, kStripRows * k, &rows, nullptr, nullptr);
    strip.reset();
  }
  LoadPicture(ScreenSlot(2), SystemPicturePath(kBackground).c_str());
  StartStep(kFadeIn);
}

void StuffRoll::FadeIn(const StuffRollVariant& variant) {
  // Neither Ctrl nor the effect skip shortens it.
  if (!Fade(kFadeEffect, variant.FadeInMs, FrameAt(2), FrameAt(0), 0)) return;
  StartRollMusic(variant.Music);
  StartStep(kHold);
}

void StuffRoll::Hold(const StuffRollVariant& variant) {
  // The fade level serves only as a clock here: nothing is drawn until it reaches 255.
  if (FadeLevel(platform::TimeMs() - Start, variant.HoldMs) < 255) return;
  StartStep(kScroll);
}

void StuffRoll::Scroll(const StuffRollVariant& variant) {
  Elapsed = platform::TimeMs() - Start;
  const int32_t y = static_cast<int32_t>(RollPosition(Elapsed, kRollRows, variant.ScrollMs));
  if (y >= kRollRows) {
    State = kWaitClick;
    return;
  }
  int32_t bottom = y + kScreenHeight;
  // Near the end fewer rows are left than the screen is high, so the copy stops at the roll's last
  // row. With LastRowsStand, position 6741 copies rows 6741 to 7000, 260 rows, and leaves out the
  // last 100.
  if (y > kRollRows - kScreenHeight)
    bottom = (variant.LastRowsStand && y >= kStandFrom) ? kRollRows - kStandingRows : kRollRows;
  // Nothing else is drawn: beside the column the background stays from the fade-in, and
  // below a short last part the rows an earlier frame drew stay too.
  const Rect rows{0, y, kRollWidth, bottom};
  Need(BackBuffer, "BackBuffer").BltKeyed(FrameAt(1), kColumnX, 0, &rows, nullptr, nullptr);
}

void StuffRoll::WaitClick() {
  // The right button and Ctrl act only through the skip test.
  if (!SkipInputs::Read().Left) return;
  // The last frame is saved and the roll in slot 1 gives way to black, because FadeOut goes from
  // frame 0 to frame 1.
  TakeSnapshot(ScreenSlot(0));
  ScreenSlot(1) = MakePlainPicture(0x000000);
  ClearMouseLeft();
  StartStep(kFadeOut);
}

void StuffRoll::FadeOut(uint32_t duration) {
  if (!Fade(kFadeEffect, duration, FrameAt(1), FrameAt(0), kSkipCtrl | kSkipEffects)) return;
  ClearMouseCtrl();
  TakeSnapshot(ScreenSlot(0));
  SetAppMode(ModeScript);
}
