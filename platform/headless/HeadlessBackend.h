#pragma once
// The backend of the tests: no window, no display, no real time. The test queues the
// input, answers the message boxes, moves the clock, and reads back every box and
// every paint.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/KeyRepeat.h"
#include "platform/Keys.h"
#include "platform/WindowQueue.h"

namespace platform {

struct RecordedBox {
  std::string text;     // Shift-JIS, as given
  std::string caption;  // Shift-JIS, as given
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  BoxResult answer = BoxResult::Ok;
};

struct RecordedPaint {
  Rect rect;  // the painted area, clipped to the client area
  // The whole client area as the window showed it after this paint (width x height,
  // row by row), kept by the last PaintPixelLimit() paints only (none unless asked).
  std::vector<uint32_t> pixels;
  int width = 0;
  // 0 outside the area, or when the copy was let go.
  uint32_t PixelAt(int x, int y) const {
    size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    return (x < 0 || y < 0 || x >= width || i >= pixels.size()) ? 0 : pixels[i];
  }
};

class HeadlessBackend : public Backend {
 public:
  // The virtual desktop the captioned window is centred on, and its caption.
  static constexpr int kDesktopWidth = 1280;
  static constexpr int kDesktopHeight = 1024;
  static constexpr int kCaptionHeight = 24;

  HeadlessBackend();
  ~HeadlessBackend() override;

  // Backend
  bool CreateMainWindow(const std::string& titleSjis, int clientWidth, int clientHeight) override;
  void DestroyMainWindow() override;
  bool HasWindow() const override { return hasWindow_; }
  bool PeekEvent(WindowEvent& out) override;
  void WaitEvent() override {}  // never blocks
  void PostEvent(const WindowEvent& e) override;
  void Invalidate(const Rect& r) override;
  void PaintPixels(const Rect& r, const uint32_t* pixels, int pitchPixels) override;
  void SetFullScreen(bool on) override;
  bool IsKeyDown(uint32_t key) const override;
  Rect WindowScreenRect() const override;
  int CaptionHeight() const override { return kCaptionHeight; }
  void SetCursorScreenPos(int x, int y) override;
  void SetCapture(bool on) override { captured_ = on; }
  void RaiseWindow() override { ++raiseCount_; }
  BoxResult MessageBox(const std::string& textSjis, const std::string& captionSjis, BoxButtons buttons,
                       BoxIcon icon) override;
  uint32_t TimeMs() override { return now_; }
  void SleepMs(uint32_t ms) override { now_ += ms; }
  LocalDateTime LocalTime() const override { return localTime_; }
  bool AcquireInstance(const std::string& name, const std::string& raiseTitleSjis = {}) override;
  void ReleaseInstance() override;

  // Input. Key and button states also follow the queued messages as they are
  // delivered, as the real backend's do.
  void InjectEvent(const WindowEvent& e) { PostEvent(e); }
  void SetKeyDown(uint32_t key, bool down);  // state only, no message
  void PressKey(uint32_t key);               // state + KeyDown
  void ReleaseKey(uint32_t key);             // state + KeyUp
  void PressSysKey(uint32_t key);            // Alt held: state + SysKeyDown (Alt+Enter, Alt+F4)
  void MoveMouse(int x, int y);              // client position: MouseMove
  // button: KeyLButton, KeyRButton or KeyMButton. Down/Up move the mouse there first.
  void MouseDown(int x, int y, uint32_t button);
  void MouseUp(int x, int y, uint32_t button);
  // Down and up queued together: a frame never sees it unless one runs between.
  void Click(int x, int y, uint32_t button);
  void Wheel(int notches);  // +1 forward (away from the player), -1 backward
  void RequestClose() { PostEvent(WindowEvent{MessageKind::Close, 0, 0, {}}); }
  // The keyboard's repeat of the key pressed last, in virtual time, as the real window
  // gives it. Off unless a test asks: most tests press keys and never let go.
  void SetKeyRepeat(bool on);
  void SetActive(uint32_t state) { PostEvent(WindowEvent{MessageKind::Activate, state, 0, {}}); }
  // What PeekEvent would still return: the queued messages and a waiting paint.
  size_t PendingEvents() const { return queue_.Pending(PaintsDue()); }
  // While held, the invalid area only grows: no paint is handed out, so a run of frames
  // ends in one paint of everything they invalidated.
  void HoldPaints(bool on) { paintsHeld_ = on; }

  // Message boxes: answers are taken in order by boxes with OK and Cancel; OK-only
  // boxes, and any box when none is scripted, answer Ok.
  void ScriptBoxAnswer(BoxResult answer) { answers_.push_back(answer); }
  const std::vector<RecordedBox>& Boxes() const { return boxes_; }

  // Paints and the window's pixels (client width x height, black at first).
  const std::vector<RecordedPaint>& Paints() const { return paints_; }
  const std::vector<uint32_t>& WindowPixels() const { return window_; }
  uint32_t WindowPixelAt(int x, int y) const;
  void ClearPaints() { paints_.clear(); }
  // How many of the latest paints keep their pixel copy (each is a whole client area);
  // 0 at first, the window's own pixels being the last paint.
  void SetPaintPixelLimit(size_t n);
  size_t PaintPixelLimit() const { return paintPixelLimit_; }
  Rect PendingPaint() const { return queue_.InvalidArea(); }

  // Virtual time. The frame cost is added whenever PeekEvent finds nothing waiting,
  // which is when the message loop runs a frame.
  void AdvanceTime(uint32_t ms) { now_ += ms; }
  void SetTime(uint32_t ms) { now_ = ms; }
  void SetFrameCost(uint32_t ms) { frameCost_ = ms; }
  // The local time stays where the test puts it.
  void SetLocalTime(const LocalDateTime& t) { localTime_ = t; }

  // Window state.
  const std::string& Title() const { return title_; }
  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }
  bool FullScreen() const { return fullScreen_; }
  int FullScreenSwitches() const { return fullScreenSwitches_; }
  int CursorX() const { return cursorX_; }  // client coordinates
  int CursorY() const { return cursorY_; }
  bool Captured() const { return captured_; }
  int RaiseCount() const { return raiseCount_; }
  bool HoldsInstance() const { return !instanceName_.empty(); }

 private:
  void Track(const WindowEvent& e);
  bool PaintsDue() const { return hasWindow_ && !paintsHeld_; }
  void QueueButton(MessageKind kind, int x, int y);
  uint32_t MouseFlags() const;

  bool hasWindow_ = false;
  std::string title_;
  int width_ = 0, height_ = 0;
  bool fullScreen_ = false;
  int fullScreenSwitches_ = 0;
  bool captured_ = false;
  int raiseCount_ = 0;
  int cursorX_ = 0, cursorY_ = 0;

  WindowQueue queue_;
  std::vector<bool> keys_ = std::vector<bool>(kKeyCount, false);
  bool keyRepeat_ = false;
  KeyRepeat repeat_;

  std::deque<BoxResult> answers_;
  std::vector<RecordedBox> boxes_;

  std::vector<uint32_t> window_;
  std::vector<RecordedPaint> paints_;
  size_t paintPixelLimit_ = 0;
  bool paintsHeld_ = false;

  uint32_t now_ = 100000;
  uint32_t frameCost_ = 0;
  LocalDateTime localTime_{2026, 1, 2, 3, 4};

  std::string instanceName_;
};

}  // namespace platform
