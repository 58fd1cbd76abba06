/*
 * Checks the headless backend, which stands in for a window system: tests inject input and move
 * its clock, then read back messages, paints and message boxes. Most tests use a fixture with an
 * open 800 x 600 window and take messages through Drain. Messages are queued, while areas to
 * repaint are merged and delivered as one paint after the others. The session and instance tests
 * make their own backends, since they concern the current backend and names shared between
 * several.
 */
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"

namespace platform {
namespace {

class HeadlessTest : public ::testing::Test {
 protected:
  // Creating the window queues an Activate. Tests that count messages either drain it first or
  // reckon with it.
  void SetUp() override { ASSERT_TRUE(b.CreateMainWindow("Title", 800, 600)); }
  // Takes every waiting message.
  std::vector<WindowEvent> Drain() {
    // The loop ends on a peek that finds nothing, and with a frame cost set that last peek moves
    // the clock.
    std::vector<WindowEvent> out;
    WindowEvent e;
    while (b.PeekEvent(e)) out.push_back(e);
    return out;
  }
  HeadlessBackend b;
};

TEST_F(HeadlessTest, CreationActivatesAndOnlyOneWindowExists) {
  EXPECT_FALSE(b.CreateMainWindow("Other", 800, 600));
  auto events = Drain();
  // One Activate and no more: the refused second window left no message behind.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, MessageKind::Activate);
  EXPECT_EQ(LowWord(events[0].wParam), 1);
}

TEST_F(HeadlessTest, InvalidatedAreasBecomeOnePaintAfterTheOtherMessages) {
  Drain();
  b.Invalidate(Rect{10, 20, 30, 40});
  b.PressKey(KeyReturn);
  b.Invalidate(Rect{100, 5, 120, 25});
  b.Invalidate(Rect{790, 590, 900, 700});  // clipped to the client area
  b.Invalidate(Rect{50, 50, 50, 60});      // empty: adds nothing
  EXPECT_EQ(b.PendingEvents(), 2u);        // the key and one paint
  auto events = Drain();
  ASSERT_EQ(events.size(), 2u);
  // The key was pressed between two invalidations, yet it comes before the paint that joins them.
  EXPECT_EQ(events[0].kind, MessageKind::KeyDown);
  EXPECT_EQ(events[1].kind, MessageKind::Paint);
  // The paint is the box around all areas: left 10 from the first, top 5 from the second, right
  // 800 and bottom 600 from the third after clipping.
  Rect p = events[1].paint;
  EXPECT_EQ(p.left, 10);
  EXPECT_EQ(p.top, 5);
  EXPECT_EQ(p.right, 800);
  EXPECT_EQ(p.bottom, 600);
  // Delivered once: nothing is left.
  EXPECT_TRUE(Drain().empty());
}

TEST_F(HeadlessTest, PaintCopiesOnlyItsAreaAndRecordsTheWholeWindow) {
  std::vector<uint32_t> back(800 * 600, 0x00112233);
  // Needed before painting: without a limit the records keep their areas but no pixels.
  b.SetPaintPixelLimit(2);
  b.PaintPixels(Rect{-10, -10, 2, 1}, back.data(), 800);
  for (auto& p : back) p = 0x00ABCDEF;
  b.PaintPixels(Rect{5, 6, 7, 8}, back.data(), 800);
  ASSERT_EQ(b.Paints().size(), 2u);
  EXPECT_EQ(b.Paints()[0].rect.left, 0);
  EXPECT_EQ(b.Paints()[0].rect.right, 2);
  // A record holds the whole window as it stood after that paint, so the second also shows the
  // first paint's corner.
  const RecordedPaint& second = b.Paints()[1];
  EXPECT_EQ(second.PixelAt(0, 0), 0x00112233u);  // from the first paint
  EXPECT_EQ(second.PixelAt(5, 6), 0x00ABCDEFu);
  EXPECT_EQ(second.PixelAt(6, 7), 0x00ABCDEFu);
  EXPECT_EQ(second.PixelAt(7, 7), 0u);  // right and bottom are outside
  EXPECT_EQ(second.PixelAt(6, 8), 0u);
  EXPECT_EQ(b.Paints()[0].PixelAt(5, 6), 0u);  // an earlier record keeps its own copy
  EXPECT_EQ(b.WindowPixels(), second.pixels);
}

TEST_F(HeadlessTest, OldPaintsLoseTheirPixelsButKeepTheirArea) {
  std::vector<uint32_t> back(800 * 600, 1);
  b.PaintPixels(Rect{0, 0, 800, 600}, back.data(), 800);
  EXPECT_TRUE(b.Paints()[0].pixels.empty()) << "only the window keeps pixels unless asked";
  EXPECT_EQ(b.WindowPixelAt(799, 599), 1u);
  b.ClearPaints();
  b.SetPaintPixelLimit(2);
  // Five paints with a limit of 2: records 0 to 2 lose their pixels, 3 and 4 keep a full window of
  // them.
  for (int i = 0; i < 5; ++i) b.PaintPixels(Rect{i, 0, i + 1, 1}, back.data(), 800);
  ASSERT_EQ(b.Paints().size(), 5u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.Paints()[i].pixels.empty()) << i;
  EXPECT_EQ(b.Paints()[3].pixels.size(), 800u * 600u);
  EXPECT_EQ(b.Paints()[4].pixels.size(), 800u * 600u);
  EXPECT_EQ(b.Paints()[1].rect.left, 1);
}

TEST_F(HeadlessTest, BoxesTakeScriptedAnswersOnlyWhenTheyAsk) {
  // Queued for the first box that offers a choice. The Ok box passes it by, the first OkCancel box
  // uses it up, and the next finds the queue empty and answers Ok.
  b.ScriptBoxAnswer(BoxResult::Cancel);
  EXPECT_EQ(b.MessageBox("note", "cap", BoxButtons::Ok, BoxIcon::Error), BoxResult::Ok);
  EXPECT_EQ(b.MessageBox("quit?", "cap", BoxButtons::OkCancel, BoxIcon::Question), BoxResult::Cancel);
  EXPECT_EQ(b.MessageBox("again?", "cap", BoxButtons::OkCancel, BoxIcon::Question), BoxResult::Ok);
  ASSERT_EQ(b.Boxes().size(), 3u);
  EXPECT_EQ(b.Boxes()[0].text, "note");
  EXPECT_EQ(b.Boxes()[0].icon, BoxIcon::Error);
  EXPECT_EQ(b.Boxes()[1].caption, "cap");
  EXPECT_EQ(b.Boxes()[1].buttons, BoxButtons::OkCancel);
  EXPECT_EQ(b.Boxes()[1].answer, BoxResult::Cancel);
  EXPECT_EQ(b.Boxes()[2].answer, BoxResult::Ok);
}

TEST(HeadlessSession, ClockAndBoxesGoThroughTheCurrentBackend) {
  auto owned = std::make_unique<HeadlessBackend>();
  HeadlessBackend* b = owned.get();
  // The free functions reach the backend through this registration, which takes ownership; the
  // plain pointer kept above is good until ClearBackend.
  SetBackend(std::move(owned));
  // 0xFFFFFFF0 + 0x20 is 0x100000010, and the low 32 bits leave 0x10.
  b->SetTime(0xFFFFFFF0u);
  SleepMs(0x20);  // wraps as the millisecond clock does
  EXPECT_EQ(TimeMs(), 0x10u);
  b->ScriptBoxAnswer(BoxResult::Cancel);
  EXPECT_EQ(ShowMessageBox("q", "c", BoxButtons::OkCancel, BoxIcon::Question), BoxResult::Cancel);
  EXPECT_EQ(b->Boxes().size(), 1u);
  ClearBackend();
  EXPECT_EQ(CurrentBackend(), nullptr);
}

TEST_F(HeadlessTest, FrameCostIsChargedOnlyWhenNothingWaits) {
  b.SetTime(1000);
  b.SetFrameCost(16);
  WindowEvent e;
  ASSERT_TRUE(b.PeekEvent(e));  // the Activate of creation
  EXPECT_EQ(b.TimeMs(), 1000u);
  b.Invalidate(Rect{0, 0, 1, 1});
  ASSERT_TRUE(b.PeekEvent(e));  // the paint
  EXPECT_EQ(b.TimeMs(), 1000u);
  EXPECT_FALSE(b.PeekEvent(e));
  EXPECT_FALSE(b.PeekEvent(e));
  // Two empty peeks at 16 ms each: 1000 + 32 = 1032. Sleeping 8 and advancing 2 then add to the
  // same clock.
  EXPECT_EQ(b.TimeMs(), 1032u);
  b.SleepMs(8);
  b.AdvanceTime(2);
  EXPECT_EQ(b.TimeMs(), 1042u);
}

TEST_F(HeadlessTest, KeyStateIsTheStateOfTheMessageBeingHandled) {
  Drain();
  // Press and release both queued before the program looks.
  b.PressKey(KeyReturn);
  b.ReleaseKey(KeyReturn);
  // The key state changes when a message is taken, not when it is queued, so the key still counts
  // as up here.
  EXPECT_FALSE(b.IsKeyDown(KeyReturn));
  WindowEvent e;
  ASSERT_TRUE(b.PeekEvent(e));
  EXPECT_EQ(e.kind, MessageKind::KeyDown);
  EXPECT_TRUE(b.IsKeyDown(KeyReturn));
  ASSERT_TRUE(b.PeekEvent(e));
  EXPECT_EQ(e.kind, MessageKind::KeyUp);
  EXPECT_FALSE(b.IsKeyDown(KeyReturn));

  // Without a message there is nothing to wait for: the state holds at once, and the click that
  // follows carries the control flag.
  b.SetKeyDown(KeyControl, true);  // held without a message
  b.Click(30, -4, KeyRButton);
  auto events = Drain();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, MessageKind::MouseMove);
  EXPECT_EQ(events[1].kind, MessageKind::RButtonDown);
  EXPECT_EQ(LowSigned(events[1].lParam), 30);
  // Coordinates travel as 16-bit halves, so -4 is stored as 0xFFFC and must be read back signed.
  EXPECT_EQ(HighSigned(events[1].lParam), -4);
  EXPECT_TRUE(events[1].wParam & MouseFlagRButton);
  EXPECT_TRUE(events[1].wParam & MouseFlagControl);
  EXPECT_EQ(events[3].kind, MessageKind::RButtonUp);
  EXPECT_FALSE(b.IsKeyDown(KeyRButton));
  EXPECT_TRUE(b.IsKeyDown(KeyControl));

  b.PressSysKey(KeyReturn);
  b.Wheel(-1);
  events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, MessageKind::SysKeyDown);
  EXPECT_EQ(events[0].wParam, static_cast<uint32_t>(KeyReturn));
  // A system key implies that Alt is held, so taking the message also sets KeyMenu.
  EXPECT_TRUE(b.IsKeyDown(KeyMenu));
  EXPECT_EQ(events[1].kind, MessageKind::MouseWheel);
  // One notch is 120 units, carried signed in the high half of wParam.
  EXPECT_EQ(HighSigned(events[1].wParam), -120);
}

TEST_F(HeadlessTest, DestroyDropsWhatWasQueuedForTheWindow) {
  // The Activate is still waiting as well; it, this key and the paint must all vanish with the
  // window.
  b.PressKey(KeySpace);
  b.Invalidate(Rect{0, 0, 10, 10});
  b.DestroyMainWindow();
  b.DestroyMainWindow();  // a second request does nothing
  EXPECT_FALSE(b.HasWindow());
  // With no window left, an invalidation must not bring a paint in behind the Quit.
  b.Invalidate(Rect{0, 0, 10, 10});
  auto events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, MessageKind::Destroy);
  EXPECT_EQ(events[1].kind, MessageKind::Quit);
}

TEST_F(HeadlessTest, CursorPlacementFollowsTheCaptionedWindowAndFullScreen) {
  Drain();
  // The window stands in the middle of the desktop, and its caption adds to the height of the
  // 600-row client area.
  Rect r = b.WindowScreenRect();
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600 + b.CaptionHeight());
  EXPECT_EQ(r.left, (HeadlessBackend::kDesktopWidth - 800) / 2);
  // Screen to client: the window's left edge is taken off x, its top edge and the caption off y,
  // which leaves (100, 50).
  b.SetCursorScreenPos(r.left + 100, r.top + b.CaptionHeight() + 50);
  EXPECT_EQ(b.CursorX(), 100);
  EXPECT_EQ(b.CursorY(), 50);
  auto events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, MessageKind::MouseMove);
  EXPECT_EQ(events[0].lParam, PackPoint(100, 50));

  b.SetCursorScreenPos(r.left + 100, r.top + 2);  // on the caption: no move
  EXPECT_TRUE(Drain().empty());
  // Capture makes the window receive moves from outside its client area, as in a drag that leaves
  // it.
  b.SetCapture(true);
  b.SetCursorScreenPos(r.left + 100, r.top + 2);  // captured: reported, negative y
  events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(HighSigned(events[0].lParam), 2 - b.CaptionHeight());

  b.SetFullScreen(true);
  EXPECT_TRUE(b.FullScreen());
  // Full screen has no caption, so window and client area are the same 800 x 600 from the corner.
  r = b.WindowScreenRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  events = Drain();  // the switch repaints the whole window
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, MessageKind::Paint);
  EXPECT_EQ(events[0].paint.right, 800);
  b.SetFullScreen(true);
  // Asking for the mode already in force is not counted as a switch.
  EXPECT_EQ(b.FullScreenSwitches(), 1);
}

TEST(HeadlessInstance, ASecondSessionIsRefusedAndRaisesTheFirst) {
  // Three backends in one process play three running programs; the names they hold are visible to
  // one another.
  HeadlessBackend first, second, other;
  ASSERT_TRUE(first.CreateMainWindow("Vellmora Zeq", 800, 600));
  ASSERT_TRUE(first.AcquireInstance("Ostrel", "Vellmora Zeq"));
  EXPECT_TRUE(first.AcquireInstance("Ostrel", "Vellmora Zeq"));  // already ours
  EXPECT_FALSE(second.AcquireInstance("Ostrel", "Vellmora Zeq"));
  // The refused request raised the holder once, because the title matched. The holder's own
  // repeated request raised nothing.
  EXPECT_EQ(first.RaiseCount(), 1);
  // The other program shares the name but not the title: refused, nothing raised.
  EXPECT_FALSE(other.AcquireInstance("Ostrel", "Orvandel"));
  EXPECT_EQ(first.RaiseCount(), 1);
  EXPECT_TRUE(other.AcquireInstance("Elsewhere", "Orvandel"));
  // Once released, the name is free for the backend that was refused before.
  first.ReleaseInstance();
  EXPECT_TRUE(second.AcquireInstance("Ostrel", "Vellmora Zeq"));
}

TEST(HeadlessInstance, DestroyingTheHolderLetsTheNameGo) {
  {
    HeadlessBackend holder;
    // No window is needed to hold a name, and the title may be left out.
    ASSERT_TRUE(holder.AcquireInstance("Ostrel"));
  }
  // The holder went at the end of its block without releasing the name itself. If its destructor
  // did not do so, the name would stay taken for later backends in this process.
  HeadlessBackend next;
  EXPECT_TRUE(next.AcquireInstance("Ostrel"));
}

}  // namespace
}  // namespace platform
