// The SDL backend without a display: SDL's dummy video driver and software renderer
// (set for these tests by CMake), with input pushed onto SDL's queue.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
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
  // This runs while the program's globals are initialised, before main starts any test, so SDL
  // finds the values when it first looks. The 1 overwrites whatever the environment already held.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  return true;
}();

// Gives each test its own backend with an open 800 by 600 window and a clock that stands still
// until the test moves it. Input is pushed through sdlfeed and comes back out of PeekEvent as
// window messages, so a test feeds first and then drains.
class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owned_ = MakeSdlBackend();
    ASSERT_NE(owned_, nullptr);
    // The tests need calls such as SetClockForTests and PresentCount, which they reach through the
    // concrete class and not through Backend.
    b = dynamic_cast<SdlWindowBackend*>(owned_.get());
    ASSERT_NE(b, nullptr);
    // The clock is replaced before the window exists and reads `now` through the fixture, so key
    // repeat times depend on the test's steps and not on the speed of the machine.
    b->SetClockForTests([this] { return now; });
    ASSERT_TRUE(b->CreateMainWindow("Vellmora Zeq", 800, 600));
    // Throws away the activation and first paint that come with a new window, so that a test's
    // first message is one it caused.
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
  // The input that arrives while the clock moves on by `ms`, looked at every millisecond,
  // with the time (since the start) at which each message came.
  std::vector<std::pair<uint32_t, WindowEvent>> InputOver(uint32_t ms) {
    std::vector<std::pair<uint32_t, WindowEvent>> out;
    const uint32_t start = now;
    // The clock moves before each look, so the times run from 1 to `ms` inclusive: InputOver(1500)
    // still sees a message due at exactly 1500. What was already waiting is reported at 1.
    while (now - start < ms) {
      ++now;
      for (const WindowEvent& e : Input()) out.emplace_back(now - start, e);
    }
    return out;
  }
  // Owns the backend; `b` below is a borrowed pointer to the same object and is valid as long as
  // this is.
  std::unique_ptr<Backend> owned_;
  SdlWindowBackend* b = nullptr;
  uint32_t now = 1000;
};

// A video driver SDL has picked, the driver list that was asked for, and whether the start must be
// refused because nobody would see the window.
struct DriverCase {
  const char* driver;
  const char* requested;
  bool refused;
};

TEST(SdlStart, DriversThatShowNothingAreTakenOnlyWhenAskedFor) {
  // The request is a comma-separated list compared by whole names without regard to case:
  // "x11,dummy" and "DUMMY" allow dummy, while "dummyish" does not. Asking for one unseen driver
  // does not allow the other, and the drivers with a display pass with an empty request.
  const DriverCase cases[] = {
      {"offscreen", "", true},         {"dummy", "", true},
      {"offscreen", "dummy", true},    {"dummy", "dummyish", true},
      {"offscreen", "offscreen", false}, {"dummy", "x11,dummy", false},
      {"dummy", "DUMMY", false},       {"x11", "", false},
      {"wayland", "", false},          {"KMSDRM", "", false},
  };
  for (const DriverCase& c : cases)
    EXPECT_EQ(IsUnseenVideoDriver(c.driver, c.requested), c.refused) << c.driver << " / " << c.requested;
}

TEST(SdlStart, TheWindowShowsActiveAndPaintsEverythingFirst) {
  // Makes its own backend because the fixture has already drained the first messages, which are
  // the ones checked here.
  auto owned = MakeSdlBackend();
  ASSERT_NE(owned, nullptr);
  ASSERT_TRUE(owned->CreateMainWindow("Orvandel", 800, 600));
  EXPECT_TRUE(owned->HasWindow());
  EXPECT_FALSE(owned->CreateMainWindow("Orvandel", 800, 600));
  WindowEvent e;
  ASSERT_TRUE(owned->PeekEvent(e));
  EXPECT_EQ(e.kind, MessageKind::Activate);
  EXPECT_EQ(LowWord(e.wParam), 1);
  // The number of paints is left open; one of them has to cover the full 800 by 600.
  bool painted = false;
  while (owned->PeekEvent(e)) {
    if (e.kind == MessageKind::Paint && e.paint.left == 0 && e.paint.top == 0 && e.paint.right == 800 &&
        e.paint.bottom == 600)
      painted = true;
  }
  EXPECT_TRUE(painted);
  // Closing the window queues Destroy and then Quit, and no message may follow them. A main loop
  // that stops at Quit has therefore seen Destroy first.
  owned->DestroyMainWindow();
  EXPECT_FALSE(owned->HasWindow());
  ASSERT_TRUE(owned->PeekEvent(e));
  EXPECT_EQ(e.kind, MessageKind::Destroy);
  ASSERT_TRUE(owned->PeekEvent(e));
  EXPECT_EQ(e.kind, MessageKind::Quit);
  EXPECT_FALSE(owned->PeekEvent(e));
}

// One key press by its SDL name, and the message and key code expected for it. Empty mods leave
// Num Lock on, as the "Keypad 2" row shows; with three false values "Keypad 8" turns into the Up
// arrow.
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
    // The held state is cleared even when no release message was passed on; otherwise a key
    // pressed with Alt would seem held from then on.
    EXPECT_FALSE(b->IsKeyDown(c.key)) << c.sdlName;
  }
}

// The display repeats no modifier; the window repeats every held key itself, as the
// original system does: the first repeat after half a second, then about thirty a second.
TEST_F(SdlTest, AHeldCtrlRepeatsAfterTheUsualDelayAtTheUsualRate) {
  sdlfeed::Key("Left Ctrl", true);  // one key-down, then nothing more from the display
  ASSERT_EQ(Input().size(), 1u);
  auto repeats = InputOver(1500);
  ASSERT_FALSE(repeats.empty());
  EXPECT_EQ(repeats[0].first, 500u);
  for (size_t i = 0; i < repeats.size(); ++i) {
    const WindowEvent& e = repeats[i].second;
    EXPECT_EQ(e.kind, MessageKind::KeyDown);
    EXPECT_EQ(e.wParam, KeyControl);
    EXPECT_TRUE(e.lParam & kKeyWasDown);  // marked as a repeat
    if (i > 0) {
      EXPECT_EQ(repeats[i].first - repeats[i - 1].first, 33u) << i;
    }
  }
  // The first repeat comes at 500 and 1000 ms remain. 1000 / 33 is 30 further repeats, the last at
  // 500 + 30 * 33 = 1490, which makes 31.
  EXPECT_EQ(repeats.size(), 1u + 1000u / 33u);
  EXPECT_TRUE(b->IsKeyDown(KeyControl));
  // The display's own repeats are not passed on besides ours.
  sdlfeed::Key("Left Ctrl", true, {}, true);
  // The last repeat came at 1490 and the next is due at 1523, so looking up to 1510 finds nothing
  // of ours. A message here could only be the display's repeat slipping through.
  EXPECT_EQ(InputOver(10).size(), 0u);
  // A late look sends one repeat, not the missed ones at once.
  now += 1000;
  EXPECT_EQ(Input().size(), 1u);
  sdlfeed::Key("Left Ctrl", false);
  // The release arrives at the first look, and the rest of the second would have had room for some
  // thirty repeats if the key were still repeating.
  auto afterRelease = InputOver(1000);
  ASSERT_EQ(afterRelease.size(), 1u);
  EXPECT_EQ(afterRelease[0].second.kind, MessageKind::KeyUp);
  EXPECT_FALSE(b->IsKeyDown(KeyControl));
}

// A change made while Ctrl is repeating and what must repeat afterwards. Paint can stand for
// "none" because Input() drops paints, so it can never be a repeat's real kind.
struct RepeatCase {
  const char* what;
  std::function<void()> then;  // after Left Ctrl went down and its repeat began
  MessageKind kind;            // of the repeats that follow, or Paint for none
  uint32_t key;
  bool anew = true;            // a new key's repeat: after the delay again
};

TEST_F(SdlTest, TheKeyPressedLastRepeatsUntilItIsReleasedOrTheKeysGoElsewhere) {
  const RepeatCase cases[] = {
      {"another key takes over", [] { sdlfeed::Key("Down", true); }, MessageKind::KeyDown, KeyDown},
      {"the other key's release ends it for both",
       [] {
         // Ctrl is still held when Down is released, yet the repeat does not go back to it: only
         // the key pressed last repeats.
         sdlfeed::Key("Down", true);
         sdlfeed::Key("Down", false);
       },
       MessageKind::Paint, 0},
      {"the other Ctrl's release does not end it", [] { sdlfeed::Key("Right Ctrl", false); },
       MessageKind::KeyDown, KeyControl, false},
      {"a key we have no use for ends it", [] { sdlfeed::Key("Left Shift", true); }, MessageKind::KeyDown,
       KeyShift},
      {"a key we do not know ends it", [] { sdlfeed::Key("Menu", true); }, MessageKind::Paint, 0},
      {"the window loses the keyboard", [] { sdlfeed::FocusLost(); }, MessageKind::Paint, 0},
      {"a message box takes the keys",
       [this] {
         // The key is queued before the box opens because MessageBox returns only once it has been
         // answered.
         sdlfeed::Key("Escape", true);
         b->MessageBox("q", "c", BoxButtons::OkCancel, BoxIcon::Question);
       },
       MessageKind::Paint, 0},
  };
  for (const RepeatCase& c : cases) {
    sdlfeed::Key("Left Ctrl", true);
    // Long enough to pass the 500 ms delay, so the change falls into a running repeat.
    InputOver(600);
    c.then();
    // Takes the messages of the change itself while the clock stands still. What InputOver then
    // sees is repeats alone, and a new key's delay is counted from this moment.
    Input();
    auto repeats = InputOver(600);
    if (c.kind == MessageKind::Paint) {
      EXPECT_TRUE(repeats.empty()) << c.what;
    } else {
      ASSERT_FALSE(repeats.empty()) << c.what;
      if (c.anew) {
        EXPECT_EQ(repeats[0].first, 500u) << c.what;
      }
      for (auto& [at, e] : repeats) {
        EXPECT_EQ(e.kind, c.kind) << c.what;
        EXPECT_EQ(e.wParam, c.key) << c.what;
      }
    }
    // Releases whatever any case may have pressed and gives the keyboard back, then drains, so
    // that no held key or pending message reaches the next case.
    for (const char* key : {"Left Ctrl", "Right Ctrl", "Down", "Left Shift", "Menu", "Escape"})
      sdlfeed::Key(key, false);
    sdlfeed::FocusGained();
    InputOver(600);
  }
}

TEST_F(SdlTest, HeldAltEnterRepeatsAsASystemKeyUntilAltIsLetGo) {
  sdlfeed::Key("Left Alt", true, {true, false, true});
  sdlfeed::Key("Return", true, {true, false, true});
  ASSERT_EQ(Input().size(), 2u);
  // Alt is held as well, but Return was pressed last and so is the one that repeats.
  auto repeats = InputOver(600);
  ASSERT_FALSE(repeats.empty());
  for (auto& [at, e] : repeats) {
    EXPECT_EQ(e.kind, MessageKind::SysKeyDown);
    EXPECT_EQ(e.wParam, KeyReturn);
    EXPECT_TRUE(e.lParam & kKeyAltHeld);
  }
  sdlfeed::Key("Left Alt", false);
  Input();
  // 100 ms is shorter than the first delay of 500, so a repeat seen here shows that releasing Alt
  // neither stopped Return's repeat nor started its delay again.
  repeats = InputOver(100);
  ASSERT_FALSE(repeats.empty());
  EXPECT_EQ(repeats.back().second.kind, MessageKind::KeyDown);  // Return alone now
  EXPECT_FALSE(repeats.back().second.lParam & kKeyAltHeld);
  sdlfeed::Key("Return", false);
}

TEST_F(SdlTest, EitherCtrlHoldsCtrlDownAndKeyStateFollowsDelivery) {
  sdlfeed::Key("Left Ctrl", true);
  sdlfeed::Key("Right Ctrl", true);
  // Both Ctrl keys share the code KeyControl, so one release must not clear it while the other key
  // is still down.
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
  // A position left of the window has to survive packing, so the halves of lParam are read back as
  // signed numbers.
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
  // The left button went down just before and is still held, so the right button's message carries
  // its flag.
  EXPECT_TRUE(events[2].wParam & MouseFlagLButton);
  EXPECT_EQ(events[3].kind, MessageKind::MButtonUp);
  EXPECT_EQ(events[4].kind, MessageKind::MouseWheel);
  // One notch is 120, in the high half of wParam: 1 gives 120 and -2 gives -240.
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
  // Handing out a paint also uses up the invalid area; otherwise Drain would be given the same
  // paint without end.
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
  // The invalid areas are merged before delivery: {1, 2, 3, 4} lies inside the exposed window, so
  // one paint with the window's bounds remains.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].paint.left, 0);
  EXPECT_EQ(events[0].paint.bottom, 600);
}

TEST_F(SdlTest, PaintShowsTheAreaOfTheBackBuffer) {
  // Each pixel gets its own value: y stays below 1024 and so below bit 12, where x begins, and 799
  // << 12 still fits in 24 bits. A copy that is off by a single pixel therefore shows as wrong.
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
      // Right and bottom are exclusive, so 200 by 40 pixels are copied. The rest was never painted
      // and must still be black. The top byte is no colour and is masked off.
      uint32_t want = inside ? back[static_cast<size_t>(y) * 800 + x] & 0xFFFFFF : 0;
      if ((shown[static_cast<size_t>(y) * 800 + x] & 0xFFFFFF) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The engine repaints the whole window every frame; a still picture must cost no upload
// and no present, while every change reaches the window with the paint of its frame.
TEST_F(SdlTest, OnlyAChangedPictureIsPresented) {
  std::vector<uint32_t> back(800 * 600, 0x203040);
  const Rect all{0, 0, 800, 600};
  auto shownAt = [&](int x, int y) { return b->ReadWindowPixels()[static_cast<size_t>(y) * 800 + x] & 0xFFFFFF; };
  b->PaintPixels(all, back.data(), 800);
  // Counted after the first paint, which had to be presented; the equal frames below must add
  // nothing to it.
  int presents = b->PresentCount();
  EXPECT_EQ(shownAt(10, 10), 0x203040u);
  for (int frame = 0; frame < 5; ++frame) b->PaintPixels(all, back.data(), 800);
  EXPECT_EQ(b->PresentCount(), presents);

  // A fade: every frame changes, and every frame shows.
  for (uint32_t level = 1; level <= 5; ++level) {
    std::fill(back.begin(), back.end(), 0x203040 + level * 0x010101);
    b->PaintPixels(all, back.data(), 800);
    EXPECT_EQ(b->PresentCount(), presents + static_cast<int>(level));
    EXPECT_EQ(shownAt(799, 599), 0x203040u + level * 0x010101u);
  }
  presents = b->PresentCount();
  // One typed character: a few pixels inside a larger invalid area.
  for (int y = 500; y < 524; ++y) back[static_cast<size_t>(y) * 800 + 120] = 0xFFFFFF;
  b->PaintPixels(Rect{0, 440, 800, 600}, back.data(), 800);
  EXPECT_EQ(b->PresentCount(), presents + 1);
  EXPECT_EQ(shownAt(120, 510), 0xFFFFFFu);
  // The neighbour keeps the last level of the fade: 0x203040 + 5 * 0x010101 = 0x253545.
  EXPECT_EQ(shownAt(121, 510), 0x253545u);
  // A change outside the painted area waits for its own paint.
  back[0] = 0x00FF00;
  // Pixel 0 is in row 0 and the painted area starts at row 440, so the count stays where the typed
  // character left it.
  b->PaintPixels(Rect{0, 440, 800, 600}, back.data(), 800);
  EXPECT_EQ(b->PresentCount(), presents + 1);
  EXPECT_NE(shownAt(0, 0), 0x00FF00u);
  // Puts back the colour the window still shows, so that the presents counted below come from the
  // request and not from a changed pixel.
  back[0] = 0x253545;

  // The window asks for its picture again: the same pixels are presented once.
  for (auto ask : {std::function<void()>([] { sdlfeed::Exposed(); }),
                   std::function<void()>([this] { b->SetFullScreen(true); }),
                   std::function<void()>([this] { b->SetFullScreen(false); })}) {
    presents = b->PresentCount();
    ask();
    for (const WindowEvent& e : Drain())
      if (e.kind == MessageKind::Paint) b->PaintPixels(e.paint, back.data(), 800);
    // If the drained paints have already shown the picture, this one finds nothing to do; if there
    // were none, it is the one that shows it. Either way the request costs exactly one present.
    b->PaintPixels(all, back.data(), 800);
    EXPECT_EQ(b->PresentCount(), presents + 1);
  }
}

TEST_F(SdlTest, FullScreenAndCursorPlacement) {
  Rect r = b->WindowScreenRect();
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600 + b->CaptionHeight());
  // The window rectangle includes the caption, while mouse messages count from below it. The
  // caption height is added here so that the message says (40, 30).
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
  // The box starts on OK. Tab moves to Cancel, Right followed by Left comes back to OK, and both
  // Return and Space press the chosen button.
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
    // The press has to be delivered first, since a key counts as held only once its message has
    // been taken.
    Input();
    ASSERT_TRUE(b->IsKeyDown(KeyControl));
    // Queued in advance, because the call below blocks and its own loop has to find the keys.
    for (const char* key : c.keys) sdlfeed::Key(key, true);
    // "終了します、よろしいですか？"
    EXPECT_EQ(b->MessageBox("\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7", "Vellmora Zeq", c.buttons,
                            BoxIcon::Question),
              c.answer)
        << c.keys.front();
    // The test feeds no release for Ctrl, so it is the box that must leave the key up.
    EXPECT_FALSE(b->IsKeyDown(KeyControl));
    EXPECT_TRUE(Input().empty());  // keys taken by the box reach nobody else
  }
}

TEST_F(SdlTest, ALaterStartRaisesTheWindowWithItsTitle) {
  std::string name = "test-sdl-raise-" + std::to_string(getpid());
  ASSERT_TRUE(b->AcquireInstance(name, "Vellmora Zeq"));
  // Returns 0 when the child was refused the name, 1 when it got it and -1 when it did not exit
  // normally.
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
  // Ends at the first raise, or after 100 waits if none comes.
  for (int i = 0; i < 100 && b->RaiseCount() == 0; ++i) {
    b->WaitEvent();
    Drain();
  }
  // Ten more rounds give a wrong second raise, for the foreign title, time to show up before the
  // count is checked.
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
  // The child has already exited by now, so its request is waiting before the box opens.
  sdlfeed::Key("Escape", true);  // waiting for the box
  EXPECT_EQ(b->MessageBox("q", "c", BoxButtons::OkCancel, BoxIcon::Question), BoxResult::Cancel);
  // Nothing has drained the main window's queue since the request was made, so the raise must have
  // been handled by the box's own loop.
  EXPECT_EQ(b->RaiseCount(), 1);
}

}  // namespace
}  // namespace platform
