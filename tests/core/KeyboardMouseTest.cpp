#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "engine/core/DisplayMode.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "games/GameValues.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/Session.h"

namespace {
using namespace platform;

// The input state of a headless program, sampled from key states set without messages.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.emplace(GameValuesOf(Program::First));
    backend = &session->Backend();
  }
  void TearDown() override { session.reset(); }
  void Hold(std::initializer_list<uint32_t> keys) {
    for (uint32_t k : keys) backend->SetKeyDown(k, true);
  }
  std::optional<testing_support::Session> session;
  HeadlessBackend* backend = nullptr;
};

TEST_F(InputTest, KeyboardScanStopsAtTheFirstKeyDown) {
  // Page Up held: the scan stops there, so Space keeps its old value either way.
  Hold({KeyPrior, KeySpace});
  TheKeyboard->Space = 0;
  TheKeyboard->Update();
  EXPECT_EQ(TheKeyboard->PageUp, 1);
  EXPECT_EQ(TheKeyboard->Space, 0);
  TheKeyboard->Space = 1;
  backend->SetKeyDown(KeySpace, false);
  TheKeyboard->Update();
  EXPECT_EQ(TheKeyboard->Space, 1);

  // Left arrow stops before Escape is looked at; Return was sampled before it.
  backend->SetKeyDown(KeyPrior, false);
  Hold({KeyLeft, KeyEscape, KeyReturn});
  TheMouse->Right = 0;
  TheKeyboard->Update();
  EXPECT_EQ(TheKeyboard->PageUp, 0);
  EXPECT_EQ(TheKeyboard->Left, 1);
  EXPECT_EQ(TheMouse->Left, 1);
  EXPECT_EQ(TheMouse->Right, 0);
}

TEST_F(InputTest, KeypadKeysCountForTheirArrows) {
  struct Case {
    uint32_t key;
    uint8_t Keyboard::*flag;
    bool stops;  // the keypad 4 and 6 never end the scan
  };
  const Case cases[] = {{KeyNumpad4, &Keyboard::Left, false},
                        {KeyNumpad6, &Keyboard::Right, false},
                        {KeyNumpad8, &Keyboard::Up, true},
                        {KeyNumpad2, &Keyboard::Down, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Keyboard kb;
    backend->SetKeyDown(c.key, true);
    backend->SetKeyDown(KeySpace, true);
    kb.Update();
    EXPECT_EQ(kb.*(c.flag), 1);
    EXPECT_EQ(kb.Space, c.stops ? 0 : 1);
    backend->SetKeyDown(c.key, false);
    backend->SetKeyDown(KeySpace, false);
  }
}

TEST_F(InputTest, EscapeAndKeypadZeroAreTheRightButtonAndReturnIsReleasedWithItsKey) {
  Hold({KeyNumpad0});
  TheKeyboard->Update();
  EXPECT_EQ(TheMouse->Right, 1);
  backend->SetKeyDown(KeyNumpad0, false);
  TheKeyboard->Update();
  EXPECT_EQ(TheMouse->Right, 0);

  // Releasing Return clears the left flag even while the button itself is held.
  Hold({KeyLButton, KeyReturn});
  TheMouse->UpdateButtons();
  backend->SetKeyDown(KeyReturn, false);
  TheKeyboard->Update();
  EXPECT_EQ(TheMouse->Left, 0);
}

TEST_F(InputTest, KeyboardWorksWithoutMouseState) {
  TheMouse.reset();
  Hold({KeyReturn, KeyEscape});
  EXPECT_TRUE(TheKeyboard->Update());
}

TEST_F(InputTest, ButtonsAndPositionSampled) {
  Hold({KeyMButton, KeyControl});
  TheMouse->UpdateButtons();
  EXPECT_EQ(TheMouse->Middle, 1);
  EXPECT_EQ(TheMouse->Left, 0);
  EXPECT_EQ(TheMouse->Right, 0);
  EXPECT_EQ(TheMouse->Ctrl, 1);

  // A captured mouse left of and above the window gives negative client positions.
  EXPECT_EQ(TheMouse->SetPos(WindowHandle{1}, PackPoint(-5, -32768)), 1);
  EXPECT_EQ(TheMouse->X, -5);
  EXPECT_EQ(TheMouse->Y, -32768);
  TheMouse->SetPos(WindowHandle{1}, PackPoint(799, 599));
  EXPECT_EQ(TheMouse->X, 799);
  EXPECT_EQ(TheMouse->Y, 599);
}

TEST_F(InputTest, CursorPlacementAddsTheCaptionOnlyInTheWindow) {
  // Our window has no frame border, so adding the caption lands on the client point.
  SetCursorClientPos(WindowHandle{1}, 100, 50);
  EXPECT_EQ(backend->CursorX(), 100);
  EXPECT_EQ(backend->CursorY(), 50);

  TheDisplayMode->Toggle(WindowHandle{1});
  ASSERT_TRUE(backend->FullScreen());
  SetCursorClientPos(WindowHandle{1}, 100, 70);
  EXPECT_EQ(backend->CursorX(), 100);
  EXPECT_EQ(backend->CursorY(), 70);
  TheDisplayMode->Toggle(WindowHandle{1});
  EXPECT_FALSE(backend->FullScreen());
  EXPECT_EQ(TheDisplayMode->IsFullScreen, 0);
}

}  // namespace
