#pragma once
// The common beginning of every screen object, and the steps that several screens share.
// A screen is a plain class that starts with this struct; its Tick runs the step of
// State. The shared steps are written here once, so no screen copies another's states.
#include <cstdint>

#include "engine/effects/FadeLevel.h"

class ImageHandle;

struct ScreenBase {
  uint8_t State = 0;     // the step the next tick runs; 0 when the object is made
  uint32_t Start = 0;    // clock at the start of the current timed step
  uint32_t Elapsed = 0;  // milliseconds since Start, stored by the fades

  // What may cut a fade short: the held skip key, the configured effect skip, a click.
  enum FadeSkip : uint8_t { kSkipCtrl = 1, kSkipEffects = 2, kSkipClick = 4 };
  static constexpr uint8_t kSkipAll = kSkipCtrl | kSkipEffects | kSkipClick;

  // The fade step of the screen conventions, one frame of it: Elapsed := now - Start,
  // level := Elapsed x 255 / duration. Below 255 and not skipped it draws the effect
  // from the old picture towards the new one over the whole back buffer and answers
  // false. Otherwise it copies the new picture whole into the back buffer and answers
  // true; clearing the input that skipped and choosing the next state are the caller's.
  bool Fade(int effect, uint32_t duration, ImageHandle* newPicture, ImageHandle* oldPicture,
            uint8_t skips);

  // State := next with its timed step starting now.
  void StartStep(uint8_t next);

  // How the extras screens begin: Frame 0 := a snapshot of the back buffer (the picture
  // their fade-in starts from), Frame 1 := the screen's picture and Frame 2 := the sheet
  // of its buttons' looks (both in the system folder), and the fade-in, state 1, starting
  // now.
  void BeginExtrasScreen(const char* picture, const char* looks);
  // The extras menu's 1000 ms interlaced fade from Frame 0 to Frame 1, which the
  // start-from menu, the CG character select, the scene replay, the music room, the
  // museum and the staff screen run as their state 1 (it is the music room's fade-in
  // too): Ctrl or the effect skip end it at once (Ctrl is let go) with Frame 1 copied
  // whole; a click does not. At its end the last frame drawn stays. Then state 2.
  void ExtrasFadeIn();
  // The scene replay's fade-out, also the start-from menu's and the CG character
  // select's state 3: the same fade from Frame 0 to Frame 1, ending with Frame 1 copied
  // whole. Then state 4.
  void ReplayFadeOut();
  // The museum's fade-out, also the staff screen's state 3: as the replay's, but its
  // natural end leaves the last frame drawn. Then state 4.
  void MuseumFadeOut();
  // How those screens leave through their fade-out: Frame 0 := a snapshot of the back
  // buffer, Frame 1 := a black picture, and state 3 starting now.
  void BeginFadeToBlack();

  // One frame of a fade by time alone: true once its level has reached 255, when it
  // draws nothing (the last frame drawn stays).
  bool FadeFrame(int effect, uint32_t duration, ImageHandle* newPicture, ImageHandle* oldPicture);

 private:
  void ExtrasFade(uint8_t next, bool copyAtEnd);
};
