/*
 * Runs the music room as a small state machine: Tick calls the handler for the current State, from
 * loading through fade-in and input to exit. Init composes the opening look inside the loaded base
 * picture; after that, Input draws only what changed, straight onto the back buffer, by comparing
 * this tick's hover values with the last ones. Selected and Playing are the shared state: drawing,
 * playback and the choice made on exit all depend on them. A press is used up by zeroing the mouse
 * field, so it triggers one action.
 */
#include "screens/BgmRoomScreen.h"


#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "screens/ScreenSlots.h"
#include "screens/TitleMusic.h"

std::unique_ptr<BgmRoomScreen> TheBgmRoomScreen;

namespace {

constexpr int kSnapshotSlot = 0;
constexpr int kScreenSlot = 1;
constexpr int kNormalSlot = 3;
constexpr int kPointerSlot = 4;
constexpr int kSelectedSlot = 5;
constexpr int kToggleSlot = 6;
constexpr int kBackSlot = 7;

constexpr int kColumns = 3;
constexpr int32_t kTrackWidth = 192, kTrackHeight = 32;
constexpr int32_t kToggleWidth = 192, kToggleHeight = 40;
constexpr int32_t kBackWidth = 52, kBackHeight = 24;
constexpr int32_t kFontHeight = 24;

ImageHandle* Screen() { return &Need(BackBuffer, "BackBuffer"); }

}  // namespace

std::string BgmRoomScreen::TrackName(int track) {
  const int n = track + 1;
  // Track 9 gives n = 10 and the digits 1 and 0, so "m10.ogg"; two digits are enough up to n = 99.
  return std::string{'m', char('0' + n / 10 % 10), char('0' + n % 10)} + ".ogg";
}

Rect BgmRoomScreen::TrackRect(int track) {
  // Rows fill from left to right: track 22 has r = 7 and c = 1, so it covers (304, 436) to (496,
  // 468).
  const int32_t r = track / kColumns, c = track % kColumns;
  return Rect{96 + 208 * c, 121 + 45 * r, 288 + 208 * c, 153 + 45 * r};
}

Rect BgmRoomScreen::TrackCell(int track) {
  // The cells are packed without the gaps that the screen positions have: track 4 is cut from
  // (192, 32).
  const int32_t x = kTrackWidth * (track % kColumns), y = kTrackHeight * (track / kColumns);
  return Rect{x, y, x + kTrackWidth, y + kTrackHeight};
}

Rect BgmRoomScreen::ToggleCell(int row) { return Rect{0, kToggleHeight * row, kToggleWidth, kToggleHeight * (row + 1)}; }

Rect BgmRoomScreen::BackCell(bool hovered) {
  const int32_t y = hovered ? kBackHeight : 0;
  return Rect{0, y, kBackWidth, y + kBackHeight};
}

BgmRoomScreen::BgmRoomScreen() = default;

void BgmRoomScreen::Tick(WindowHandle) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: ExtrasFadeIn(); break;
    case kInput: Input(); break;
    case kExit: Exit(); break;
    default: break;
  }
}

void BgmRoomScreen::DrawTrack(ImageHandle* target, int track, TrackLook look) {
  if (!target || track < 0 || track >= kTrackCount) return;
  const int slot = look == TrackLook::Normal ? kNormalSlot : look == TrackLook::Pointer ? kPointerSlot : kSelectedSlot;
  const Rect cell = TrackCell(track);
  const Rect at = TrackRect(track);
  target->BltKeyed(FrameAt(slot), at.left, at.top, &cell, nullptr, nullptr);
}

void BgmRoomScreen::DrawToggle(ImageHandle* target, int row) {
  if (!target) return;
  const Rect cell = ToggleCell(row);
  // One corner serves both forms because the cell is 192 wide: from 304 it reaches 496, the right
  // edge of kStopRect.
  target->BltKeyed(FrameAt(kToggleSlot), kPlayRect.left, kPlayRect.top, &cell, nullptr, nullptr);
}

void BgmRoomScreen::Init() {
  TakeSnapshot(ScreenSlot(kSnapshotSlot));
  LoadPicture(ScreenSlot(kScreenSlot), SystemPicturePath(kBasePicture).c_str());
  LoadPicture(ScreenSlot(kNormalSlot), SystemPicturePath(kNormalPicture).c_str());
  LoadPicture(ScreenSlot(kPointerSlot), SystemPicturePath(kPointerPicture).c_str());
  LoadPicture(ScreenSlot(kSelectedSlot), SystemPicturePath(kSelectedPicture).c_str());
  LoadPicture(ScreenSlot(kToggleSlot), SystemPicturePath(kTogglePicture).c_str());
  LoadPicture(ScreenSlot(kBackSlot), SystemPicturePath(kBackPicture).c_str());
  // The room opens on what plays: the track recorded as playing, or, when none of the
  // tracks plays, the title's track stopped. It starts and stops nothing.
  const Scenario& story = Need(TheScenario, "TheScenario");
  Selected = kTitleTrack;
  Playing = 0;
  for (int track = 0; track < kTrackCount; ++track)
    if (story.PlayingBgmIs(TrackName(track))) {
      Selected = static_cast<uint8_t>(track);
      Playing = 1;
      break;
    }
  // Drawn into the base picture, not onto the back buffer, so this has to follow the loading of
  // that picture and of the sheets.
  DrawTrack(FrameAt(kScreenSlot), Selected, Playing ? TrackLook::Selected : TrackLook::Normal);
  DrawToggle(FrameAt(kScreenSlot), Playing);
  StartStep(kFadeIn);
}

void BgmRoomScreen::PlaySelected() const {
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  // With music off nothing starts and the recorded name stays as it was, while Input still updates
  // Playing and the looks.
  if (config.BgmOff) return;
  const std::string name = TrackName(Selected);
  ReplaceBgm(name, false, config.BgmVolume, true);
  Need(TheScenario, "TheScenario").PlayingBgm = name;
}

void BgmRoomScreen::Input() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  // The old hover values are saved before the new ones are worked out; the comparisons below need
  // both.
  PrevTrackHover = TrackHover;
  PrevToggleHover = ToggleHover;
  PrevBackHover = BackHover;
  TrackHover = 0;
  for (int track = 0; track < kTrackCount; ++track)
    if (PtInRect(TrackRect(track), mouse.X, mouse.Y)) {
      TrackHover = static_cast<uint8_t>(track + 1);
      break;
    }
  // The toggle's place moves with its form.
  ToggleHover = PtInRect(Playing ? kStopRect : kPlayRect, mouse.X, mouse.Y) ? 1 : 0;
  BackHover = PtInRect(kBackRect, mouse.X, mouse.Y) ? 1 : 0;

  if (TrackHover != PrevTrackHover) {
    // The selected track is skipped both on entering and on leaving, so passing the pointer over
    // it does not wipe its mark.
    if (TrackHover != 0 && TrackHover - 1 != Selected) DrawTrack(Screen(), TrackHover - 1, TrackLook::Pointer);
    if (PrevTrackHover != 0 && PrevTrackHover - 1 != Selected)
      DrawTrack(Screen(), PrevTrackHover - 1, TrackLook::Normal);
  }
  // Playing picks row 0 or 1 and the pointer adds 2: playing and hovered gives row 3.
  if (ToggleHover != PrevToggleHover) DrawToggle(Screen(), Playing + (ToggleHover ? 2 : 0));
  if (BackHover != PrevBackHover) {
    const Rect cell = BackCell(BackHover != 0);
    Screen()->BltKeyed(FrameAt(kBackSlot), kBackRect.left, kBackRect.top, &cell, nullptr, nullptr);
  }

  if (ToggleHover && mouse.Left) {
    // The toggle keeps the look it had until the pointer next moves on or off it.
    if (!Playing) {
      Playing = 1;
      PlaySelected();
      DrawTrack(Screen(), Selected, TrackLook::Selected);
    } else {
      Playing = 0;
      DeleteBgm();  // still recorded as playing
      DrawTrack(Screen(), Selected, TrackLook::Normal);
    }
    // Used up here, so the track and back tests below do not act on the same press.
    mouse.Left = 0;
  }
  if (TrackHover && mouse.Left) {
    // The old mark comes off before Selected changes, because DrawTrack finds the place from the
    // index.
    DrawTrack(Screen(), Selected, TrackLook::Normal);
    Selected = static_cast<uint8_t>(TrackHover - 1);
    DrawTrack(Screen(), Selected, TrackLook::Selected);
    if (!Playing) {
      Playing = 1;
      // Row 1 is the look without the pointer, which is on a track here: the lowest track ends at
      // y = 468 and the toggle begins at 498.
      DrawToggle(Screen(), 1);
    }
    // The selected track clicked again starts from its beginning.
    PlaySelected();
    mouse.Left = 0;
  }
  if ((BackHover && mouse.Left) || mouse.Right) {
    // The title's track is not faded, since Exit lets it go on if it is playing.
    if (Selected != kTitleTrack && CurrentBgm) CurrentBgm->FadeOut(kMusicFadeMs);
    mouse.Left = mouse.Right = 0;
    StartStep(kExit);
  }
}

void BgmRoomScreen::Exit() {
  // Runs over slots 1 to 7, including slot 2, which this screen does not load; the snapshot in
  // slot 0 stays.
  for (int slot = kScreenSlot; slot <= kBackSlot; ++slot) ScreenSlot(slot).reset();
  // The title music playing goes on; anything else (the fade-out begun on leaving
  // included) ends and the title music starts from its beginning.
  if (!(Selected == kTitleTrack && Playing == 1)) StartTitleMusicAnew(TheScenarioValues().BgmRoomRecordsBgmName);
  // If the same object is entered again, Tick begins with Init and loads the pictures released
  // above.
  State = kInit;
  Need(TheFont, "TheFont").CreateFont(kFontHeight, false);
  SetAppMode(ModeOmakeMenu);
}

void RegisterBgmRoomScreen(ModeTable& table) { table.RegisterScreen(ModeBgmRoom, TheBgmRoomScreen); }
