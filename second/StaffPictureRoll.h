#pragma once
// The second program's staff roll (mode 26): 29 full-screen pictures that cross-fade
// one into the next, each held as long as it took to come in, with the music starting
// once the second picture's hold is over. After the last one a click fades the screen
// to black and the script goes on.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "screens/StuffRoll.h"

class StaffPictureRoll : public StuffRoll {
 public:
  enum Step : uint8_t { kBuild = 0, kFadeIn = 1, kHold = 10, kNextPicture = 2, kWaitClick = 3, kFadeOut = 4 };
  static constexpr int kPictureCount = 29;
  static constexpr const char* kPictureFormat = "staff%02d.bmp";  // in the system folder
  static constexpr uint32_t kFadeInMs = 3053;
  static constexpr uint32_t kHoldMs = 3053;
  static constexpr uint32_t kFadeOutMs = 5000;
  static constexpr int kFadeEffect = 39;
  static constexpr int kMusicAfterPicture = 2;  // the music starts when its hold ends
  static constexpr const char* kMusic = "m12.ogg";
  static constexpr uint8_t kSkipFlag = 0;  // RouteFlags

  void Tick(WindowHandle window);

  void Build();
  void FadeIn();
  void Hold();
  void NextPicture();
  // WaitClick and FadeOut are the staff rolls' own; the fade-out lasts kFadeOutMs.
};

extern std::unique_ptr<StaffPictureRoll> TheStaffPictureRoll;
