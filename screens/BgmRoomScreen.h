#pragma once
// The music room of the extras: the game's 23 tracks, all open from the start. A click on
// a track plays it looped, the toggle stops and resumes it, and back (or a right click)
// returns to the extras menu with the title music playing again. It opens on the track
// that plays, marked as playing; when none of the tracks plays, on the title's track,
// stopped. It plays no click sounds.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "screens/CgGalleryLayout.h"
#include "screens/ScreenBase.h"

class ImageHandle;
class ModeTable;

class BgmRoomScreen : public ScreenBase {
 public:
  // In the system folder.
  static constexpr const char* kBasePicture = "bgm_base.bmp";
  static constexpr const char* kNormalPicture = "Bgm_off.bmp";     // tracks at rest
  static constexpr const char* kPointerPicture = "bgm_mouse.bmp";  // tracks under the pointer
  static constexpr const char* kSelectedPicture = "bgm_on.bmp";    // the selected track
  static constexpr const char* kTogglePicture = "bgm_st_sp.bmp";   // the toggle's four rows
  static constexpr const char* kBackPicture = kGalleryBackPicture;  // the back button, the gallery's

  enum Step : uint8_t { kInit = 0, kFadeIn = 1, kInput = 2, kExit = 4 };
  static constexpr int kTrackCount = 23;
  static constexpr int kTitleTrack = 1;  // "m02.ogg"
  // The toggle while stopped (its play form) and while playing (its stop form); the
  // picture is drawn at the play form's corner either way.
  static constexpr Rect kPlayRect{304, 498, 420, 538};
  static constexpr Rect kStopRect{380, 498, 496, 538};
  static constexpr Rect kBackRect{718, 538, 770, 562};
  static constexpr uint32_t kMusicFadeMs = 750;

  // Track 0 to 22: "m01.ogg" to "m23.ogg" in the music folder.
  static std::string TrackName(int track);
  static Rect TrackRect(int track);
  // The track's cell, the same in the normal, pointer and selected sheets.
  static Rect TrackCell(int track);
  // Row 0 stopped, 1 playing; 2 and 3 the same under the pointer.
  static Rect ToggleCell(int row);
  static Rect BackCell(bool hovered);

  BgmRoomScreen();
  void Tick(WindowHandle window);

  void Init();
  void Input();
  void Exit();

  uint8_t Playing = 1;   // the selected track is meant to play; picks the toggle's form
  uint8_t Selected = 0;  // 0 to 22
  uint8_t TrackHover = 0, PrevTrackHover = 0;  // 1 to 23 under the pointer, 0 none
  uint8_t ToggleHover = 0, PrevToggleHover = 0;
  uint8_t BackHover = 0, PrevBackHover = 0;

 private:
  enum class TrackLook : uint8_t { Normal, Pointer, Selected };
  static void DrawTrack(ImageHandle* target, int track, TrackLook look);
  static void DrawToggle(ImageHandle* target, int row);
  // Plays the selected track looped unless music is off, and records it as playing.
  void PlaySelected() const;
};

extern std::unique_ptr<BgmRoomScreen> TheBgmRoomScreen;

void RegisterBgmRoomScreen(ModeTable& table);
