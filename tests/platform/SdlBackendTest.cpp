// The SDL backend without a display: SDL's dummy video driver and software renderer
// (set for these tests by CMake), with input pushed onto SDL's queue.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/Keys.h"
#include "platform/instance/InstanceLock.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlEventFeed.h"
#include "platform/sdl/SdlWindowBackend.h"

namespace platform {
namespace {

// Never a real window from these tests, however they are started.
const bool kNoDisplay = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  return true;
}();

class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owned_ = MakeSdlBackend();
    ASSERT_NE(owned_, nullptr);
    b = dynamic_cast<SdlWindowBackend*>(owned_.get());
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->CreateMainWindow("Vellmora Zeq", 800, 600));
    Drain();
  }
  std::vector<WindowEvent> Drain() {
    std::vector<WindowEvent> out;
    WindowEvent e;
    while (b->PeekEvent(e)) out.push_back(e);
    return out;
  }
  // The messages that are not paints.
  std::vector<WindowEvent> Input() {
    std::vector<WindowEvent> out;
    for (const WindowEvent& e : Drain())
      if (e.kind != MessageKind::Paint) out.push_back(e);
    return out;
  }
  std::unique_ptr<Backend> owned_;
  SdlWindowBackend* b = nullptr;
};

TEST(SdlStart, TheWindowShowsActiveAndPaintsEverythingFirst) {
  auto owned = MakeSdlBackend();
  ASSERT_NE(owned, nullptr);
  ASSERT_TRUE(owned->CreateMainWindow("Orvandel", 800, 600));
  EXPECT_TRUE(owned->HasWindow());
  EXPECT_FALSE(owned->CreateMainWindow("Orvandel", 800, 600));
  WindowEvent e;
  ASSERT_TRUE(owned->PeekEvent(e));
  EXPECT_EQ(e.kind, MessageKind::Activate);
  EXPECT_EQ(LowWord(e.wParam), 1);
  bool painted = false;
  while (owned->PeekEvent(e)) {
    if (e.kind == MessageKind::Paint && e.paint.left == 0 && e.paint.top == 0 && e.paint.right == 800 &&
        e.paint.bottom == 600)
      painted = true;
  }
  EXPECT_TRUE(painted);
  owned->DestroyMainWindow();
  EXPECT_FALSE(owned->HasWindow());
  ASSERT_TRUE(owned->PeekEvent(e));
  EXPECT_EQ(e.kind, MessageKind::Destroy);
  ASSERT_TRUE(owned->PeekEvent(e));
  EXPECT_EQ(e.kind, MessageKind::Quit);
  EXPECT_FALSE(owned->PeekEvent(e));
}

struct KeyCase {
  const char* sdlName;
  sdlfeed::Mods mods;
  MessageKind kind;
  uint32_t key;
};

TEST_F(SdlTest, KeysArriveAsTheEngineKnowsThem) {
  const KeyCase cases[] = {
      {"Return", {}, MessageKind::KeyDown, KeyReturn},
      {"Keypad Enter", {}, MessageKind::KeyDown, KeyReturn},
      {"Escape", {}, MessageKind::KeyDown, KeyEscape},
      {"PageUp", {}, MessageKind::KeyDown, KeyPrior},
      {"PageDown", {}, MessageKind::KeyDown, KeyNext},
      {"Up", {}, MessageKind::KeyDown, KeyUp},
      {"Keypad 2", {}, MessageKind::KeyDown, KeyNumpad2},
      {"Keypad 0", {}, MessageKind::KeyDown, KeyNumpad0},
      {"Keypad 8", {false, false, false}, MessageKind::KeyDown, KeyUp},  // no Num Lock
      {"Left Ctrl", {}, MessageKind::KeyDown, KeyControl},
      {"F1", {}, MessageKind::KeyDown, KeyF1},
      {"A", {}, MessageKind::KeyDown, KeyA},
      {"Return", {true, false, true}, MessageKind::SysKeyDown, KeyReturn},
      {"F4", {true, false, true}, MessageKind::SysKeyDown, KeyF4},
      {"Left Alt", {}, MessageKind::SysKeyDown, KeyMenu},
  };
  for (const KeyCase& c : cases) {
    ASSERT_TRUE(sdlfeed::Key(c.sdlName, true, c.mods)) << c.sdlName;
    auto events = Input();
    ASSERT_EQ(events.size(), 1u) << c.sdlName;
    EXPECT_EQ(events[0].kind, c.kind) << c.sdlName;
    EXPECT_EQ(events[0].wParam, c.key) << c.sdlName;
    EXPECT_TRUE(b->IsKeyDown(c.key)) << c.sdlName;
    sdlfeed::Key(c.sdlName, false, c.mods);
    events = Input();
    if (c.mods.alt) {
      EXPECT_TRUE(events.empty()) << c.sdlName;  // a system key's release is not passed on
    } else {
      ASSERT_EQ(events.size(), 1u) << c.sdlName;
      EXPECT_EQ(events[0].kind, MessageKind::KeyUp) << c.sdlName;
    }
    EXPECT_FALSE(b->IsKeyDown(c.key)) << c.sdlName;
  }
  // Holding Alt+Enter repeats it.
  sdlfeed::Key("Return", true, {true, false, true});
  sdlfeed::Key("Return", true, {true, false, true}, true);
  auto events = Input();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, MessageKind::SysKeyDown);
}

TEST_F(SdlTest, EitherCtrlHoldsCtrlDownAndKeyStateFollowsDelivery) {
  sdlfeed::Key("Left Ctrl", true);
  sdlfeed::Key("Right Ctrl", true);
  sdlfeed::Key("Left Ctrl", false);
  Input();
  EXPECT_TRUE(b->IsKeyDown(KeyControl));
  sdlfeed::Key("Right Ctrl", false);
  Input();
  EXPECT_FALSE(b->IsKeyDown(KeyControl));

  // A press and release taken together: while the press is handled, the key is down.
  sdlfeed::Key("Space", true);
  sdlfeed::Key("Space", false);
  WindowEvent e;
  ASSERT_TRUE(b->PeekEvent(e));
  ASSERT_EQ(e.kind, MessageKind::KeyDown);
  EXPECT_TRUE(b->IsKeyDown(KeySpace));
  ASSERT_TRUE(b->PeekEvent(e));
  ASSERT_EQ(e.kind, MessageKind::KeyUp);
  EXPECT_FALSE(b->IsKeyDown(KeySpace));
}

TEST_F(SdlTest, MouseMessagesCarryPositionButtonsAndWheel) {
  sdlfeed::MouseMotion(-5, 599);
  sdlfeed::MouseButton(1, true, 10, 20);
  sdlfeed::MouseButton(3, true, 10, 20);
  sdlfeed::MouseButton(2, false, 10, 20);
  sdlfeed::MouseWheel(1);
  sdlfeed::MouseWheel(-2);
  sdlfeed::MouseWheel(1, true);
  auto events = Input();
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].kind, MessageKind::MouseMove);
  EXPECT_EQ(LowSigned(events[0].lParam), -5);
  EXPECT_EQ(HighSigned(events[0].lParam), 599);
  EXPECT_EQ(events[1].kind, MessageKind::LButtonDown);
  EXPECT_EQ(events[1].lParam, PackPoint(10, 20));
  EXPECT_EQ(events[2].kind, MessageKind::RButtonDown);
  EXPECT_TRUE(events[2].wParam & MouseFlagLButton);
  EXPECT_EQ(events[3].kind, MessageKind::MButtonUp);
  EXPECT_EQ(events[4].kind, MessageKind::MouseWheel);
  EXPECT_EQ(HighSigned(events[4].wParam), 120);
  EXPECT_EQ(HighSigned(events[5].wParam), -240);
  EXPECT_EQ(HighSigned(events[6].wParam), -120);  // a flipped wheel turns the other way
  EXPECT_TRUE(b->IsKeyDown(KeyLButton));
  EXPECT_TRUE(b->IsKeyDown(KeyRButton));
  EXPECT_FALSE(b->IsKeyDown(KeyMButton));
}

TEST_F(SdlTest, WindowEventsBecomeCloseActivateAndPaint) {
  sdlfeed::WindowClose();
  sdlfeed::FocusLost();
  sdlfeed::FocusGained();
  b->Invalidate(Rect{1, 2, 3, 4});
  auto events = Drain();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, MessageKind::Close);
  EXPECT_EQ(events[1].kind, MessageKind::Activate);
  EXPECT_EQ(LowWord(events[1].wParam), 0);
  EXPECT_EQ(LowWord(events[2].wParam), 1);
  EXPECT_EQ(events[3].kind, MessageKind::Paint);
  EXPECT_EQ(events[3].paint.right, 3);
  // An expose repaints everything, in one paint with what was invalidated.
  b->Invalidate(Rect{1, 2, 3, 4});
  sdlfeed::Exposed();
  events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].paint.left, 0);
  EXPECT_EQ(events[0].paint.bottom, 600);
}

TEST_F(SdlTest, PaintShowsTheAreaOfTheBackBuffer) {
  std::vector<uint32_t> back(800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) back[static_cast<size_t>(y) * 800 + x] = static_cast<uint32_t>((x << 12) ^ y);
  b->PaintPixels(Rect{100, 50, 300, 90}, back.data(), 800);
  auto shown = b->ReadWindowPixels();
  ASSERT_EQ(shown.size(), 800u * 600u);
  int wrong = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      bool inside = x >= 100 && x < 300 && y >= 50 && y < 90;
      uint32_t want = inside ? back[static_cast<size_t>(y) * 800 + x] & 0xFFFFFF : 0;
      if ((shown[static_cast<size_t>(y) * 800 + x] & 0xFFFFFF) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(SdlTest, FullScreenAndCursorPlacement) {
  Rect r = b->WindowScreenRect();
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600 + b->CaptionHeight());
  b->SetCursorScreenPos(r.left + 40, r.top + b->CaptionHeight() + 30);
  auto events = Input();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].kind, MessageKind::MouseMove);
  EXPECT_EQ(events[0].lParam, PackPoint(40, 30));

  b->SetFullScreen(true);
  EXPECT_TRUE(b->FullScreen());
  r = b->WindowScreenRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 800);
  b->SetFullScreen(false);
  EXPECT_FALSE(b->FullScreen());
}

struct BoxCase {
  BoxButtons buttons;
  std::vector<const char*> keys;
  BoxResult answer;
};

TEST_F(SdlTest, TheBoxAnswersByItsKeysAndLeavesNoKeyHeld) {
  const BoxCase cases[] = {
      {BoxButtons::OkCancel, {"Return"}, BoxResult::Ok},
      {BoxButtons::OkCancel, {"Escape"}, BoxResult::Cancel},
      {BoxButtons::OkCancel, {"Tab", "Return"}, BoxResult::Cancel},
      {BoxButtons::OkCancel, {"Right", "Left", "Space"}, BoxResult::Ok},
      {BoxButtons::Ok, {"Escape"}, BoxResult::Ok},  // only OK: Escape is OK too
  };
  for (const BoxCase& c : cases) {
    // Ctrl went down in the main window; its release goes to the box.
    sdlfeed::Key("Left Ctrl", true);
    Input();
    ASSERT_TRUE(b->IsKeyDown(KeyControl));
    for (const char* key : c.keys) sdlfeed::Key(key, true);
    // "終了します、よろしいですか？"
    EXPECT_EQ(b->MessageBox("\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7", "Vellmora Zeq", c.buttons,
                            BoxIcon::Question),
              c.answer)
        << c.keys.front();
    EXPECT_FALSE(b->IsKeyDown(KeyControl));
    EXPECT_TRUE(Input().empty());  // keys taken by the box reach nobody else
  }
}

TEST_F(SdlTest, ALaterStartRaisesTheWindowWithItsTitle) {
  std::string name = "test-sdl-raise-" + std::to_string(getpid());
  ASSERT_TRUE(b->AcquireInstance(name, "Vellmora Zeq"));
  auto start = [&](const char* title) {
    pid_t pid = fork();
    if (pid == 0) {
      InstanceLock lock;
      _exit(lock.Acquire(name, title) ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(start("Orvandel"), 0);  // refused; its title is not ours
  EXPECT_EQ(start("Vellmora Zeq"), 0);
  for (int i = 0; i < 100 && b->RaiseCount() == 0; ++i) {
    b->WaitEvent();
    Drain();
  }
  for (int i = 0; i < 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Drain();
  }
  EXPECT_EQ(b->RaiseCount(), 1);
  b->ReleaseInstance();
  InstanceLock lock;
  EXPECT_TRUE(lock.Acquire(name, ""));
}

TEST_F(SdlTest, ALaterStartIsAnsweredWhileABoxIsUp) {
  std::string name = "test-sdl-box-raise-" + std::to_string(getpid());
  ASSERT_TRUE(b->AcquireInstance(name, "Vellmora Zeq"));
  pid_t pid = fork();
  if (pid == 0) {
    InstanceLock lock;
    _exit(lock.Acquire(name, "Vellmora Zeq") ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  sdlfeed::Key("Escape", true);  // waiting for the box
  EXPECT_EQ(b->MessageBox("q", "c", BoxButtons::OkCancel, BoxIcon::Question), BoxResult::Cancel);
  EXPECT_EQ(b->RaiseCount(), 1);
}

}  // namespace
}  // namespace platform
