/*
 * Implements the window backend on SDL: one window, its input as a queue of messages, its picture
 * as a streaming texture. Pump hands SDL events to Translate, which posts messages to queue_;
 * PeekEvent takes them out one by one and lets Track update the key state, which therefore follows
 * the messages read rather than the keyboard itself. PaintPixels compares the new picture with
 * onScreen_, the copy of what the texture holds, and presents only if rows changed or presentDue_
 * is set. Painting, cursor and full-screen calls do nothing until CreateMainWindow succeeds.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/Text.h"
#include "platform/sdl/SdlBoxWindow.h"
#include "platform/sdl/SdlWindowBackend.h"

namespace platform {

// Null means that no usable display was found. The video subsystem is then not left running,
// because only a returned SdlWindowBackend has the destructor that shuts it down. The hints come
// before SDL_InitSubSystem, which reads the signal one as it starts.
std::unique_ptr<Backend> MakeSdlBackend() {
  // Ctrl+C in a terminal ends the program as any other would.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The click that activates the window also counts as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL keeps the screen saver off unless told otherwise.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Linear filtering, read when a texture is created; it matters once full screen scales the
  // picture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot open the display: %s\n", SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A driver that shows nothing counts as failure unless it was asked for by name, as a run
  // without a display would do.
  if (IsUnseenVideoDriver(driver ? driver : "", requested ? requested : "")) {
    std::fprintf(stderr, "cannot open the display: no X11 or Wayland display answers (see DISPLAY, WAYLAND_DISPLAY)\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlWindowBackend>();
}

// True when the driver shows nothing and is not named in the comma-separated request, compared
// without regard to case. For the driver "dummy", the request "x11,dummy" gives false, while "x11"
// or an empty request gives true.
bool IsUnseenVideoDriver(const std::string& driver, const std::string& requested) {
  if (SDL_strcasecmp(driver.c_str(), "offscreen") != 0 && SDL_strcasecmp(driver.c_str(), "dummy") != 0) return false;
  size_t start = 0;
  while (start <= requested.size()) {
    // After the last comma find returns npos, which min cuts to the length; start then becomes the
    // length plus one and ends the loop.
    size_t end = std::min(requested.find(',', start), requested.size());
    if (SDL_strcasecmp(requested.substr(start, end - start).c_str(), driver.c_str()) == 0) return false;
    start = end + 1;
  }
  return true;
}

namespace {

// Turns an SDL key symbol into the key code messages carry, or 0 for a key that has none. The
// range tests rely on letters, digits and F1 to F12 each being consecutive on both sides, so F5
// becomes KeyF1 + 4.
uint32_t TranslateKey(SDL_Keycode key, uint16_t mod) {
  if (key >= SDLK_a && key <= SDLK_z) return KeyA + static_cast<uint32_t>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Key0 + static_cast<uint32_t>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return KeyF1 + static_cast<uint32_t>(key - SDLK_F1);
  // Without Num Lock the keypad is a second set of cursor keys.
  bool num = (mod & KMOD_NUM) != 0;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return KeyReturn;
    case SDLK_ESCAPE: return KeyEscape;
    case SDLK_SPACE: return KeySpace;
    case SDLK_BACKSPACE: return KeyBack;
    case SDLK_TAB: return KeyTab;
    case SDLK_PAUSE: return KeyPause;
    case SDLK_PAGEUP: return KeyPrior;
    case SDLK_PAGEDOWN: return KeyNext;
    case SDLK_END: return KeyEnd;
    case SDLK_HOME: return KeyHome;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_UP: return KeyUp;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_DOWN: return KeyDown;
    case SDLK_INSERT: return KeyInsert;
    case SDLK_DELETE: return KeyDelete;
    // Left and right share one code from here on; for Ctrl and Alt, QueueKey keeps the side in the
    // extended flag.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyControl;
    case SDLK_LALT:
    case SDLK_RALT: return KeyMenu;
    case SDLK_KP_0: return num ? KeyNumpad0 : KeyInsert;
    case SDLK_KP_1: return num ? KeyNumpad1 : KeyEnd;
    case SDLK_KP_2: return num ? KeyNumpad2 : KeyDown;
    case SDLK_KP_3: return num ? KeyNumpad3 : KeyNext;
    case SDLK_KP_4: return num ? KeyNumpad4 : KeyLeft;
    // Without Num Lock the middle key is no cursor key, so it gives 0 and QueueKey posts nothing
    // for it.
    case SDLK_KP_5: return num ? static_cast<uint32_t>(KeyNumpad5) : 0u;
    case SDLK_KP_6: return num ? KeyNumpad6 : KeyRight;
    case SDLK_KP_7: return num ? KeyNumpad7 : KeyHome;
    case SDLK_KP_8: return num ? KeyNumpad8 : KeyUp;
    case SDLK_KP_9: return num ? KeyNumpad9 : KeyPrior;
    case SDLK_KP_PERIOD: return num ? KeyDecimal : KeyDelete;
    case SDLK_KP_MULTIPLY: return KeyMultiply;
    case SDLK_KP_PLUS: return KeyAdd;
    case SDLK_KP_MINUS: return KeySubtract;
    case SDLK_KP_DIVIDE: return KeyDivide;
    default: return 0;
  }
}

// The program's icon: a night-blue disc with a pale ring, drawn rather than stored.
void SetWindowIcon(SDL_Window* window) {
  constexpr int kSize = 32;
  std::vector<uint32_t> pixels(kSize * kSize, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The middle of 32 pixels lies between 15 and 16, so 15.5 keeps the disc symmetric.
      // Distances stay squared to spare a square root.
      double dx = x - 15.5, dy = y - 15.5;
      double d = dx * dx + dy * dy;
      uint32_t argb = 0;
      // Later tests paint over earlier ones: disc, ring, then centre. Pixels outside the disc stay
      // 0, which is fully transparent.
      if (d < 15.5 * 15.5) argb = 0xFF1C2A5Au;
      if (d < 12.0 * 12.0 && d > 8.5 * 8.5) argb = 0xFFE8E0C8u;
      if (d < 4.0 * 4.0) argb = 0xFFB83A4Eu;
      pixels[static_cast<size_t>(y) * kSize + x] = argb;
    }
  }
  // The surface uses the vector's memory in place, so it must be freed before the vector goes;
  // SDL_SetWindowIcon keeps a copy of its own.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Right and bottom are exclusive, so plain differences give the width and height.
SDL_Rect ToSdl(const Rect& r) { return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

SdlWindowBackend::SdlWindowBackend() = default;

// Taken down from the inside out: the texture belongs to the renderer and the renderer to the
// window, and the video subsystem that MakeSdlBackend started goes last.
SdlWindowBackend::~SdlWindowBackend() {
  if (captured_) SDL_CaptureMouse(SDL_FALSE);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  instance_.Release();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Refuses a second window and an empty size. The members are set only once window, renderer and
// texture all exist, so a failure leaves the backend as it was. The window stays hidden until the
// first Pump.
bool SdlWindowBackend::CreateMainWindow(const std::string& titleSjis, int clientWidth, int clientHeight) {
  if (window_ || clientWidth <= 0 || clientHeight <= 0) return false;
  SDL_Window* window = SDL_CreateWindow(SjisToUtf8(titleSjis).c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
  if (!window) {
    std::fprintf(stderr, "cannot create the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  // If SDL's own choice of renderer fails, the software one is tried before giving up.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // SDL's RGB888 is a 32-bit format with an unused top byte, the same 0x00RRGGBB words that
  // onScreen_ and PaintPixels use.
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                      clientWidth, clientHeight)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "cannot draw into the window: %s\n", SDL_GetError());
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return false;
  }
  SetWindowIcon(window);
  // Full screen shows the same 800x600 picture, scaled to the screen.
  SDL_RenderSetLogicalSize(renderer, clientWidth, clientHeight);
  // No text is typed anywhere; keep the input method out of the way.
  SDL_StopTextInput();

  window_ = window;
  renderer_ = renderer;
  texture_ = texture;
  windowId_ = SDL_GetWindowID(window);
  titleSjis_ = titleSjis;
  width_ = clientWidth;
  height_ = clientHeight;
  shown_ = false;
  fullScreen_ = false;
  queue_.Validate();
  repeat_.Stop();
  // The texture starts undefined: black until the first paint.
  onScreen_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  SDL_UpdateTexture(texture_, nullptr, onScreen_.data(), width_ * 4);
  // An all-black first paint equals onScreen_ and would otherwise never be presented.
  NeedPresent();
  Queue(MessageKind::Activate, 1, 0);
  return true;
}

// Clearing the pointers keeps the destructor from freeing them twice and makes the other methods
// see that there is no window. The video subsystem stays up, so CreateMainWindow can be called
// again.
void SdlWindowBackend::DestroyMainWindow() {
  if (!window_) return;
  if (captured_) SDL_CaptureMouse(SDL_FALSE);
  captured_ = false;
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  windowId_ = 0;
  fullScreen_ = false;
  repeat_.Stop();
  onScreen_.clear();
  queue_.WindowDestroyed();
}

// Called from Pump, so the window appears when the program starts reading messages, not when it is
// created.
void SdlWindowBackend::ShowIfHidden() {
  if (!window_ || shown_) return;
  shown_ = true;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  Invalidate(Rect{0, 0, width_, height_});
}

void SdlWindowBackend::PollInstance() {
  if (!instance_.Held()) return;
  for (const std::string& title : instance_.PollRaiseRequests(TimeMs())) {
    // An empty title asks for whatever window is open; any other must equal this window's title
    // byte for byte.
    if (window_ && (title.empty() || title == titleSjis_)) RaiseWindow();
  }
}

void SdlWindowBackend::Pump() {
  ShowIfHidden();
  PollInstance();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
  // Repeats come after the waiting events, so that a release already in SDL's queue reaches
  // repeat_ before it is asked what is due.
  QueueDueRepeats();
}

void SdlWindowBackend::QueueDueRepeats() {
  WindowEvent repeat;
  if (window_ && repeat_.Due(TimeMs(), repeat)) queue_.Post(repeat);
}

bool SdlWindowBackend::PeekEvent(WindowEvent& out) {
  Pump();
  switch (queue_.Take(out, window_ != nullptr)) {
    // Only posted messages change the key state; a paint message carries none.
    case WindowQueue::Taken::Posted: Track(out); return true;
    case WindowQueue::Taken::Paint: return true;
    case WindowQueue::Taken::Nothing: break;
  }
  return false;
}

// Returns after a short timeout even if nothing was queued, so the caller has to loop and look
// with PeekEvent.
void SdlWindowBackend::WaitEvent() {
  Pump();
  if (queue_.Pending(window_ != nullptr) > 0) return;
  // Short, so that a later start asking for the window is answered while inactive, and
  // no longer than until a held key repeats.
  int timeout = static_cast<int>(std::min<uint32_t>(50, repeat_.WaitMs(TimeMs())));
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeout)) Translate(e);
  QueueDueRepeats();
}

void SdlWindowBackend::Queue(MessageKind kind, uint32_t wParam, uint32_t lParam) {
  queue_.Post(WindowEvent{kind, wParam, lParam, {}});
}

void SdlWindowBackend::SetKey(uint32_t key, bool down) {
  // Codes past the table are ignored rather than written outside keys_.
  if (key < kKeyCount) keys_[key] = down;
}

// The flags of a mouse message are the state when it happened, ahead of delivery.
uint32_t SdlWindowBackend::MouseFlags() const {
  // rawButtons_ changes as SDL reports a click, whereas keys_ learns of the button later, when
  // Track sees the message.
  uint32_t flags = rawButtons_;
  if (SDL_GetModState() & KMOD_SHIFT) flags |= MouseFlagShift;
  if (SDL_GetModState() & KMOD_CTRL) flags |= MouseFlagControl;
  return flags;
}

void SdlWindowBackend::QueueButton(uint8_t sdlButton, bool down, int x, int y) {
  MessageKind kind;
  uint32_t flag;
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      kind = down ? MessageKind::LButtonDown : MessageKind::LButtonUp;
      flag = MouseFlagLButton;
      break;
    case SDL_BUTTON_RIGHT:
      kind = down ? MessageKind::RButtonDown : MessageKind::RButtonUp;
      flag = MouseFlagRButton;
      break;
    case SDL_BUTTON_MIDDLE:
      kind = down ? MessageKind::MButtonDown : MessageKind::MButtonUp;
      flag = MouseFlagMButton;
      break;
    default: return;
  }
  // Updated before MouseFlags reads it, so a press carries its own button's flag and a release no
  // longer does.
  rawButtons_ = down ? (rawButtons_ | flag) : (rawButtons_ & ~flag);
  Queue(kind, MouseFlags(), PackPoint(x, y));
}

// Works in two steps: window and device events first, then keyboard and mouse events, which are
// dropped while there is no window.
void SdlWindowBackend::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Events that name another window are left alone.
      if (!window_ || e.window.windowID != windowId_) return;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Queue(MessageKind::Close, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Queue(MessageKind::Activate, 1, 0); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys held now go to another window; none of them repeats here.
          repeat_.Stop();
          Queue(MessageKind::Activate, 0, 0);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window may need its picture again although no pixel changed; presentDue_ makes the
          // next PaintPixels present even then.
          NeedPresent();
          Invalidate(Rect{0, 0, width_, height_});
          break;
        default: break;
      }
      return;
    case SDL_RENDER_DEVICE_RESET:
      // The texture is gone with the device: a new one gets what the window showed.
      if (renderer_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (texture_ && !onScreen_.empty()) SDL_UpdateTexture(texture_, nullptr, onScreen_.data(), width_ * 4);
        NeedPresent();
        Invalidate(Rect{0, 0, width_, height_});
      }
      return;
    default: break;
  }
  if (!window_) return;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: QueueKey(e); return;
    case SDL_MOUSEMOTION: Queue(MessageKind::MouseMove, MouseFlags(), PackPoint(e.motion.x, e.motion.y)); return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      QueueButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
      return;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports the opposite sign, so it is turned back to give one direction on
      // every setup.
      int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches == 0) return;
      // One notch is 120 units, as in Windows wheel messages, and the clamp keeps the result
      // within 16 signed bits: 3 notches give 360, while 300 would give 36000 and become 32767.
      int delta = std::clamp(notches * 120, -32768, 32767);
      Queue(MessageKind::MouseWheel, PackWheel(delta, MouseFlags()), 0);
      return;
    }
    default: return;
  }
}

void SdlWindowBackend::QueueKey(const SDL_Event& e) {
  // Our own repeat stands in for the display's, which skips the modifiers.
  if (e.key.repeat != 0) return;
  bool down = e.type == SDL_KEYDOWN;
  SDL_Keycode sym = e.key.keysym.sym;
  // Done before the key is translated, so that keys without a code still keep the Alt state up to
  // date.
  repeat_.SetAlt((e.key.keysym.mod & KMOD_ALT) != 0);
  uint32_t key = TranslateKey(sym, e.key.keysym.mod);
  if (key == 0) {
    if (down) repeat_.Stop();  // a key of no use to us went down: it would repeat instead
    return;
  }
  // The Alt key counts as held Alt itself, so pressing it alone is already a system key.
  bool alt = (e.key.keysym.mod & KMOD_ALT) != 0 || key == KeyMenu;
  // Track reads this flag to tell the right Ctrl and Alt from the left ones.
  bool extended = sym == SDLK_RCTRL || sym == SDLK_RALT || sym == SDLK_KP_ENTER;
  uint32_t lParam = KeyParam(down, false, alt, extended);
  if (down) {
    // Keys with Alt held (Alt+Enter, Alt+F4) and F10 are system keys.
    WindowEvent message{alt || key == KeyF10 ? MessageKind::SysKeyDown : MessageKind::KeyDown, key, lParam, {}};
    queue_.Post(message);
    repeat_.Pressed(message, TimeMs());
    return;
  }
  repeat_.Released(key, lParam);
  // The release of Enter in Alt+Enter is not posted, so Track never sees it and the state is
  // cleared here at once. Alt's own release is posted, since Track must clear the side it belongs
  // to.
  if (alt && key != KeyMenu) {
    SetKey(key, false);  // a system key's release: nobody listens
  } else {
    Queue(MessageKind::KeyUp, key, lParam);
  }
}

// The state a message carries becomes the state IsKeyDown reports while it is
// handled, as GetKeyState follows the messages taken from the queue.
void SdlWindowBackend::Track(const WindowEvent& e) {
  bool right = (e.lParam & kKeyExtended) != 0;
  switch (e.kind) {
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
    case MessageKind::KeyUp: {
      bool down = e.kind != MessageKind::KeyUp;
      // Ctrl and Alt are kept per side, because a single flag would drop when one of two held keys
      // is let go.
      if (e.wParam == KeyControl) (right ? rightCtrl_ : leftCtrl_) = down;
      if (e.wParam == KeyMenu) (right ? rightAlt_ : leftAlt_) = down;
      SetKey(e.wParam, down);
      break;
    }
    default: TrackMouseButton(e, keys_); break;
  }
}

bool SdlWindowBackend::IsKeyDown(uint32_t key) const {
  // One Ctrl released while the other is held: the key stays down.
  if (key == KeyControl) return leftCtrl_ || rightCtrl_;
  if (key == KeyMenu) return leftAlt_ || rightAlt_;
  return key < kKeyCount && keys_[key];
}

void SdlWindowBackend::Invalidate(const Rect& r) {
  // Only the area is recorded below; nothing is drawn until PaintPixels is called.
  if (!window_) return;
  queue_.Invalidate(r, width_, height_);
}

// Draws into the back buffer without presenting it, so ReadWindowPixels can use it too. The clear
// also blackens the bars beside the picture when the screen has another shape.
void SdlWindowBackend::Render() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void SdlWindowBackend::NeedPresent() { presentDue_ = true; }

// The pixels are the whole client picture, addressed from its top left corner even when the area
// is small, and the pitch counts pixels, not bytes. The area is cut to the window.
void SdlWindowBackend::PaintPixels(const Rect& r, const uint32_t* pixels, int pitchPixels) {
  if (!window_ || !texture_ || pixels == nullptr || pitchPixels < width_) return;
  Rect area = IntersectRect(r, Rect{0, 0, width_, height_});
  if (area.Empty()) return;
  // Only the rows that differ from what the window shows are uploaded; with none, and
  // nothing asking for the picture again, there is nothing to present.
  const size_t rowBytes = static_cast<size_t>(area.right - area.left) * sizeof(uint32_t);
  // First and last changed row span one upload: if only rows 10 and 40 differ, rows 10 to 40 all
  // go up in a single rectangle.
  int firstChanged = -1, lastChanged = -1;
  for (int y = area.top; y < area.bottom; ++y) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitchPixels) + area.left;
    uint32_t* shown = onScreen_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + area.left;
    if (std::memcmp(src, shown, rowBytes) == 0) continue;
    // Keeps onScreen_ equal to the texture; the next comparison and the rebuild after a device
    // reset both depend on it.
    std::memcpy(shown, src, rowBytes);
    if (firstChanged < 0) firstChanged = y;
    lastChanged = y;
  }
  if (firstChanged >= 0) {
    SDL_Rect rect = ToSdl(Rect{area.left, firstChanged, area.right, lastChanged + 1});
    const uint32_t* first = pixels + static_cast<size_t>(firstChanged) * static_cast<size_t>(pitchPixels) + area.left;
    SDL_UpdateTexture(texture_, &rect, first, pitchPixels * 4);
  } else if (!presentDue_) {
    return;
  }
  Render();
  SDL_RenderPresent(renderer_);
  presentDue_ = false;
  ++presentCount_;
}

// Renders afresh because the back buffer's content is not defined after a present. The result is
// empty when there is no window or the read fails.
std::vector<uint32_t> SdlWindowBackend::ReadWindowPixels() {
  std::vector<uint32_t> out;
  if (!renderer_ || !texture_) return out;
  Render();
  out.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  SDL_Rect all{0, 0, width_, height_};
  if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGB888, out.data(), width_ * 4) != 0) out.clear();
  return out;
}

void SdlWindowBackend::SetFullScreen(bool on) {
  if (!window_ || on == fullScreen_) return;
  // As on the original system the result is not looked at: the state follows the request.
  fullScreen_ = on;
  // The desktop variant keeps the screen's mode, and the renderer's logical size does the scaling.
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) {
    SDL_SetWindowSize(window_, width_, height_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  NeedPresent();
  Invalidate(Rect{0, 0, width_, height_});
}

// 0 without a window or when the system does not tell the border sizes; the window's rectangle
// then equals its client area.
int SdlWindowBackend::CaptionHeight() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!window_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return 0;
  return top;
}

// The client area plus the caption, without side or bottom borders: a client origin of 100,50 at
// 800x600 under a caption of 30 gives 100,20 to 900,650. Full screen is reported in picture
// coordinates, whatever the screen's size.
Rect SdlWindowBackend::WindowScreenRect() const {
  if (!window_) return Rect{};
  if (fullScreen_) return Rect{0, 0, width_, height_};
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);  // the client area's origin
  int caption = CaptionHeight();
  return Rect{x, y - caption, x + width_, y + height_};
}

void SdlWindowBackend::ClientToWindow(int cx, int cy, int& wx, int& wy) const {
  int ww = width_, wh = height_;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) {
    wx = cx;
    wy = cy;
    return;
  }
  // One scale for both directions, with the rest split into equal bars. For 800x600 in a 1920x1080
  // window the scale is 1.8 and the bars are 240 wide, so the point 100,100 lands at 420,180.
  double scale = std::min(static_cast<double>(ww) / width_, static_cast<double>(wh) / height_);
  double offX = (ww - width_ * scale) / 2, offY = (wh - height_ * scale) / 2;
  wx = static_cast<int>(offX + cx * scale);
  wy = static_cast<int>(offY + cy * scale);
}

void SdlWindowBackend::SetCursorScreenPos(int x, int y) {
  if (!window_) return;
  Rect outer = WindowScreenRect();
  int cx = x - outer.left;
  // Undoes WindowScreenRect: with its top at 20 and a caption of 30, the screen row 60 is client
  // row 10.
  int cy = y - outer.top - (fullScreen_ ? 0 : CaptionHeight());
  int wx = 0, wy = 0;
  ClientToWindow(cx, cy, wx, wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
  // The move is reported at once, as the original system sends its mouse move.
  bool inside = cx >= 0 && cy >= 0 && cx < width_ && cy < height_;
  // Positions outside the client area are reported only while the mouse is captured.
  if (inside || captured_) Queue(MessageKind::MouseMove, MouseFlags(), PackPoint(cx, cy));
}

void SdlWindowBackend::SetCapture(bool on) {
  if (!window_) return;
  // Remembered so that MessageBox can let the capture go and take it back afterwards.
  captured_ = on;
  SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void SdlWindowBackend::RaiseWindow() {
  if (!window_) return;
  ++raiseCount_;
  // A minimised window has to be restored before raising it can show it.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

BoxResult SdlWindowBackend::MessageBox(const std::string& textSjis, const std::string& captionSjis,
                                       BoxButtons buttons, BoxIcon icon) {
  // captured_ itself stays set, which is how the capture is known to be due again after the box.
  if (captured_) SDL_CaptureMouse(SDL_FALSE);
  repeat_.Stop();  // keys go to the box now
  // While the box is up the main window takes no input, but still repaints and
  // answers a later start.
  auto whileUp = [this](const SDL_Event& e) {
    // A close request is held back along with keys and mouse, so the main window cannot be told to
    // close under an open box.
    if ((e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_CLOSE) || e.type == SDL_RENDER_DEVICE_RESET)
      Translate(e);
    PollInstance();
  };
  std::optional<BoxResult> answer = RunBoxWindow(window_, textSjis, captionSjis, buttons, icon, whileUp);
  if (!answer) answer = ShowSdlBox(textSjis, captionSjis, buttons, icon);
  if (captured_) SDL_CaptureMouse(SDL_TRUE);
  ResyncKeys();
  return *answer;
}

// Releases went to the box: keep down only what is still down.
void SdlWindowBackend::ResyncKeys() {
  SDL_Keymod mod = SDL_GetModState();
  // A key stays down only if it was down before the box and SDL still reports it. One first
  // pressed in the box does not count, as no message told the program of it.
  leftCtrl_ = leftCtrl_ && (mod & KMOD_LCTRL);
  rightCtrl_ = rightCtrl_ && (mod & KMOD_RCTRL);
  leftAlt_ = leftAlt_ && (mod & KMOD_LALT);
  rightAlt_ = rightAlt_ && (mod & KMOD_RALT);
  bool shift = keys_[KeyShift] && (mod & KMOD_SHIFT);
  Uint32 mouse = SDL_GetMouseState(nullptr, nullptr);
  bool l = keys_[KeyLButton] && (mouse & SDL_BUTTON_LMASK);
  bool r = keys_[KeyRButton] && (mouse & SDL_BUTTON_RMASK);
  bool m = keys_[KeyMButton] && (mouse & SDL_BUTTON_MMASK);
  // The keys not read above, letters among them, become up even if they are still held.
  std::fill(keys_.begin(), keys_.end(), false);
  keys_[KeyControl] = leftCtrl_ || rightCtrl_;
  keys_[KeyMenu] = leftAlt_ || rightAlt_;
  keys_[KeyShift] = shift;
  keys_[KeyLButton] = l;
  keys_[KeyRButton] = r;
  keys_[KeyMButton] = m;
  // Rebuilt from the same answers, so that the flags of the next mouse message agree with keys_.
  rawButtons_ = 0;
  if (l) rawButtons_ |= MouseFlagLButton;
  if (r) rawButtons_ |= MouseFlagRButton;
  if (m) rawButtons_ |= MouseFlagMButton;
}

// SDL's own box, when ours cannot be made (no Japanese face); failing that, the text
// goes to standard error and the answer is Ok.
BoxResult SdlWindowBackend::ShowSdlBox(const std::string& textSjis, const std::string& captionSjis,
                                       BoxButtons buttons, BoxIcon icon) {
  std::string text = SjisToUtf8(textSjis);
  std::string caption = SjisToUtf8(captionSjis);
  SDL_MessageBoxButtonData data[2] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "Cancel"},
  };
  // With OK as the only button, Escape presses it too.
  if (buttons == BoxButtons::Ok) data[0].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  Uint32 flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  switch (icon) {
    case BoxIcon::Error: flags |= SDL_MESSAGEBOX_ERROR; break;
    case BoxIcon::Warning: flags |= SDL_MESSAGEBOX_WARNING; break;
    default: flags |= SDL_MESSAGEBOX_INFORMATION; break;
  }
  // The count of 1 or 2 lets the same array serve both kinds of box.
  SDL_MessageBoxData box{flags, window_, caption.c_str(), text.c_str(), buttons == BoxButtons::Ok ? 1 : 2, data,
                         nullptr};
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return BoxResult::Ok;
  }
  // Closing the box without a button is its Cancel.
  if (buttons == BoxButtons::OkCancel && pressed != 1) return BoxResult::Cancel;
  return BoxResult::Ok;
}

uint32_t SdlWindowBackend::TimeMs() {
  // A clock that has been set replaces the system's for everything timed here, key repeats
  // included.
  if (clock_) return clock_();
  using namespace std::chrono;
  // Cut to 32 bits, the count wraps about every 49.7 days, so two times should be compared by
  // their unsigned difference.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Blocks the calling thread without pumping, so no event is handled meanwhile.
void SdlWindowBackend::SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Once the instance is held, PollInstance starts to answer raise requests during Pump and while a
// box is up.
bool SdlWindowBackend::AcquireInstance(const std::string& name, const std::string& raiseTitleSjis) {
  return instance_.Acquire(name, raiseTitleSjis);
}

}  // namespace platform
