#pragma once
// The inputs that end a timed step of a screen early, read once per step.
#include "engine/core/GlobalObject.h"
#include "engine/core/Mouse.h"
#include "scenario/Scenario.h"

struct SkipInputs {
  bool Ctrl = false;         // Mouse::Ctrl, the held skip key
  bool SkipEffects = false;  // the story object's copy of the configured effect skip
  bool Left = false;         // a click, or Return
  bool Right = false;        // the right button, Escape or numeric 0

  static SkipInputs Read() {
    const Mouse& m = Need(TheMouse, "TheMouse");
    SkipInputs in;
    in.Ctrl = m.Ctrl != 0;
    in.Left = m.Left != 0;
    in.Right = m.Right != 0;
    in.SkipEffects = Need(TheScenario, "TheScenario").SkipEffects != 0;
    return in;
  }
};

// The right button or Ctrl that skip a whole closing screen: true when either is set, and
// both are let go.
inline bool TakeSkipInput() {
  Mouse& m = Need(TheMouse, "TheMouse");
  if (!m.Right && !m.Ctrl) return false;
  m.Right = 0;
  m.Ctrl = 0;
  return true;
}

inline void ClearMouseLeft() { Need(TheMouse, "TheMouse").Left = 0; }
inline void ClearMouseRight() { Need(TheMouse, "TheMouse").Right = 0; }
inline void ClearMouseCtrl() { Need(TheMouse, "TheMouse").Ctrl = 0; }
