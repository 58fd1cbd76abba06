#pragma once
// The SDL2 backend's class, for MakeSdlBackend and the platform's own tests. SDL's
// types are only named here, never included, so the header stays free of SDL.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/KeyRepeat.h"
#include "platform/Keys.h"
#include "platform/WindowQueue.h"
#include "platform/instance/InstanceLock.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class SdlWindowBackend : public Backend {
 public:
  // Call once SDL's video is up; the backend shuts it down when destroyed.
  SdlWindowBackend();
  ~SdlWindowBackend() override;

  bool CreateMainWindow(const std::string& titleSjis, int clientWidth, int clientHeight) override;
  void DestroyMainWindow() override;
  bool HasWindow() const override { return window_ != nullptr; }
  bool PeekEvent(WindowEvent& out) override;
  void WaitEvent() override;
  void PostEvent(const WindowEvent& e) override { queue_.Post(e); }
  void Invalidate(const Rect& r) override;
  void PaintPixels(const Rect& r, const uint32_t* pixels, int pitchPixels) override;
  void SetFullScreen(bool on) override;
  bool IsKeyDown(uint32_t key) const override;
  Rect WindowScreenRect() const override;
  int CaptionHeight() const override;
  void SetCursorScreenPos(int x, int y) override;
  void SetCapture(bool on) override;
  void RaiseWindow() override;
  BoxResult MessageBox(const std::string& textSjis, const std::string& captionSjis, BoxButtons buttons,
                       BoxIcon icon) override;
  uint32_t TimeMs() override;
  void SleepMs(uint32_t ms) override;
  bool AcquireInstance(const std::string& name, const std::string& raiseTitleSjis = {}) override;
  void ReleaseInstance() override { instance_.Release(); }

  // For tests: the client area as the renderer draws it now (empty without a window),
  // how often a later start had the window raised, how often a picture was presented,
  // and a clock of the test's own in place of the steady one.
  std::vector<uint32_t> ReadWindowPixels();
  int RaiseCount() const { return raiseCount_; }
  bool FullScreen() const { return fullScreen_; }
  int PresentCount() const { return presentCount_; }
  void SetClockForTests(std::function<uint32_t()> clock) { clock_ = std::move(clock); }

 private:
  void ShowIfHidden();
  void Pump();
  void PollInstance();
  void Translate(const SDL_Event& e);
  void Track(const WindowEvent& e);
  void Queue(MessageKind kind, uint32_t wParam, uint32_t lParam);
  void QueueKey(const SDL_Event& e);
  void QueueDueRepeats();
  void QueueButton(uint8_t sdlButton, bool down, int x, int y);
  uint32_t MouseFlags() const;
  void Render();
  // The window must show its picture again, changed or not (exposed, resized).
  void NeedPresent();
  // Client (logical) position <-> the window's own pixels, which differ when the
  // full-screen picture is scaled.
  void ClientToWindow(int cx, int cy, int& wx, int& wy) const;
  void SetKey(uint32_t key, bool down);
  void ResyncKeys();
  BoxResult ShowSdlBox(const std::string& textSjis, const std::string& captionSjis, BoxButtons buttons,
                       BoxIcon icon);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint32_t windowId_ = 0;
  std::string titleSjis_;
  int width_ = 0, height_ = 0;
  bool shown_ = false;
  bool fullScreen_ = false;
  bool captured_ = false;
  int raiseCount_ = 0;

  WindowQueue queue_;
  // Key states as of the last message taken from the queue; the two Ctrl and the
  // two Alt keys are kept apart and reported as one.
  std::vector<bool> keys_ = std::vector<bool>(kKeyCount, false);
  bool leftCtrl_ = false, rightCtrl_ = false, leftAlt_ = false, rightAlt_ = false;
  uint32_t rawButtons_ = 0;  // MouseFlag bits as SDL reported them last
  KeyRepeat repeat_;

  // What the window shows (client width x height), so that a paint of unchanged pixels
  // uploads and presents nothing: the engine repaints every frame, still or not.
  std::vector<uint32_t> onScreen_;
  bool presentDue_ = false;
  int presentCount_ = 0;

  std::function<uint32_t()> clock_;

  InstanceLock instance_;
};

}  // namespace platform
