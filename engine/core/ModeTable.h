#pragma once
// What each AppMode runs. The engine knows no screen and no story step: each screen
// registers the making, ticking and deleting of its object for its mode, the story
// registers its step for each story mode. A mode nobody registered runs nothing.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/core/AppMode.h"
#include "engine/core/WindowHandle.h"

class ModeTable {
 public:
  struct Entry {
    // Screen modes: make the object when missing, tick it when present, delete it.
    std::function<void()> Make;
    std::function<void(WindowHandle)> Tick;
    std::function<void()> Delete;
    std::function<bool()> Exists;
    // The screen's state byte, or -1 when it has no object.
    std::function<int()> State;
    // Puts the screen into a state whose timed step began at `start` (test harness).
    std::function<void(uint8_t state, uint32_t start)> Enter;
    // Story modes: one step of the story object.
    std::function<void()> Step;
    // A screen's own answer to a wheel turn (the backlog scrolls its entries).
    std::function<void(bool forward)> Wheel;
  };

  // A screen held in the global pointer `slot`. `make` builds the object (default: the
  // constructor without arguments; a failed allocation leaves the slot empty and the
  // next frame tries again); `tick` runs one step (default: T::Tick(window)).
  template <class T>
  void RegisterScreen(uint8_t mode, std::unique_ptr<T>& slot,
                      std::function<std::unique_ptr<T>()> make = {},
                      std::function<void(T&, WindowHandle)> tick = {}) {
    if (mode >= kModeCount) return;
    std::unique_ptr<T>* p = &slot;
    Entry e;
    if constexpr (std::is_default_constructible_v<T>) {
      if (!make) make = [] { return std::unique_ptr<T>(new (std::nothrow) T()); };
    }
    if (!tick) tick = [](T& s, WindowHandle w) { s.Tick(w); };
    e.Make = [p, make] {
      if (!*p) *p = make();
    };
    e.Tick = [p, tick](WindowHandle w) {
      if (*p) tick(**p, w);
    };
    e.Delete = [p] { p->reset(); };
    e.Exists = [p] { return *p != nullptr; };
    e.State = [p]() -> int {
      if (!*p) return -1;
      if constexpr (requires(T& t) { t.State; }) return static_cast<int>((*p)->State);
      return 0;
    };
    if constexpr (requires(T& t) {
                    t.State;
                    t.Start;
                  }) {
      e.Enter = [p](uint8_t state, uint32_t start) {
        if (!*p) return;
        (*p)->State = state;
        (*p)->Start = start;
      };
    }
    entries_[mode] = std::move(e);
  }

  // A story mode: `step` runs one step of the story object.
  void RegisterStory(uint8_t mode, std::function<void()> step);
  // The wheel handling of a registered screen mode.
  void SetWheel(uint8_t mode, std::function<void(bool forward)> wheel);
  void Wheel(uint8_t mode, bool forward) const;
  void Clear(uint8_t mode);
  void ClearAll();

  bool HasScreen(uint8_t mode) const;
  bool HasStory(uint8_t mode) const;
  const Entry* Find(uint8_t mode) const;

  // The mode manager's operations over the table.
  void Make(uint8_t mode) const;
  void Tick(uint8_t mode, WindowHandle window) const;
  void DeleteAllBut(int keepMode) const;  // keepMode -1 deletes every object
  bool ScreenExists(uint8_t mode) const;
  int ScreenState(uint8_t mode) const;
  // False when the mode has no screen object, or one without a state and a start.
  bool EnterScreenState(uint8_t mode, uint8_t state, uint32_t start) const;

 private:
  Entry entries_[kModeCount];
};
