#pragma once
// The second program's end roll (mode 27): the screen fades to black, the ending music
// starts, the credit strip scrolls up the right-hand column while sixteen pictures on the
// left cross-fade one into the next, one every 6750 ms. After the strip has run out a
// click or 8 s end it: the screen fades to black and the script goes on.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "screens/StuffRoll.h"

class EndRollScreen : public StuffRoll {
 public:
  enum Step : uint8_t { kBuild = 0, kStart = 1, kScroll = 2, kWait = 3, kFadeOut = 4 };
  static constexpr uint32_t kFadeInMs = 2000;  // to black
  static constexpr uint32_t kScrollMs = 108000;
  static constexpr uint32_t kPictureMs = 6750;
  static constexpr uint32_t kWaitMs = 8000;
  static constexpr uint32_t kFadeOutMs = 3000;
  static constexpr int kFadeEffect = 39;
  static constexpr int kPictureEffect = 4;  // the interlaced cross-fade
  static constexpr const char* kMusic = "m13.ogg";
  // The left part of the screen the pictures cross-fade in, and where each lies there.
  static constexpr int32_t kPictureAreaWidth = 400;
  static constexpr int32_t kPictureX = 32;
  static constexpr int32_t kPictureY = 180;
  // From this position the strip's last rows stand while the part above them leaves.
  static constexpr int32_t kEndRises = 2760;
  static constexpr int32_t kStandingEnd = 2400;  // the first row that stands
  static constexpr int32_t kEndGone = 3000;

  void Tick(WindowHandle window);

  // The picture index is StuffRoll's counter: the cell now fading in.
  uint8_t& PictureIndex() { return Counter; }

  void Build();
  // The fade to black, the music and the first picture (a field is named Start).
  void BeginRoll();
  void Scroll();
  void Wait();
  void FadeOut();

 private:
  void DrawStrip(int32_t p);
  void DrawPictures();
};

extern std::unique_ptr<EndRollScreen> TheEndRollScreen;

// True while one of the route flags that allow the end roll's skip is set.
bool EndRollSkipAllowed();
