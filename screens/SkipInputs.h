#pragma once
// The inputs that end a timed step of a screen early, read once per step. A missing
// mouse state or story object counts as no input.
#include "engine/core/Mouse.h"
#include "scenario/Scenario.h"

struct SkipInputs {
  bool Ctrl = false;         // Mouse::Ctrl, the held skip key
  bool SkipEffects = false;  // the story object's copy of the configured effect skip
  bool Left = false;         // a click, or Return
  bool Right = false;        // the right button, Escape or numeric 0

  static SkipInputs Read() {
    SkipInputs in;
    if (const Mouse* m = TheMouse.get()) {
      in.Ctrl = m->Ctrl != 0;
      in.Left = m->Left != 0;
      in.Right = m->Right != 0;
    }
    if (const Scenario* s = TheScenario.get()) in.SkipEffects = s->SkipEffects != 0;
    return in;
  }
};

inline void ClearMouseLeft() {
  if (TheMouse) TheMouse->Left = 0;
}
inline void ClearMouseRight() {
  if (TheMouse) TheMouse->Right = 0;
}
inline void ClearMouseCtrl() {
  if (TheMouse) TheMouse->Ctrl = 0;
}
