/*
 * Checks the events, threads and timers that the sound code runs on, with real threads and real
 * time. WaitForAny returns the index of the event that woke it, or a timeout or failure code.
 * WaitUntilTaken tells a test that a thread has consumed the event and is blocked again, which
 * replaces guessing with sleeps. Results start at 99, so an untouched one can be told from index
 * 0.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sync/AutoResetEvent.h"
#include "platform/sync/PeriodicTimer.h"
#include "platform/sync/Thread.h"

using namespace std::chrono_literals;

TEST(AutoResetEvent, SetWakesOneWaitAndResetsItself) {
  platform::AutoResetEvent a, b;
  b.Set();
  EXPECT_EQ(platform::WaitForAny({&a, &b}, 0), 1);
  // The first wait used up the set, so the same call now times out.
  EXPECT_EQ(platform::WaitForAny({&a, &b}, 10), platform::kWaitTimeout);
  // A pulse with nobody waiting leaves nothing behind.
  a.Pulse();
  EXPECT_EQ(platform::WaitForAny({&a}, 10), platform::kWaitTimeout);
}

TEST(AutoResetEvent, ClosingEndsABlockedWaiter) {
  platform::AutoResetEvent a, stop;
  std::atomic<int> result{99};
  std::thread t([&] { result = platform::WaitForAny({&a, &stop}); });
  // Without this, Close could come before the wait began, and the test would not cover a waiter
  // that is already blocked.
  ASSERT_TRUE(stop.WaitUntilTaken(2000));  // the thread waits now
  stop.Close();
  t.join();
  EXPECT_EQ(result.load(), platform::kWaitFailed);
  EXPECT_EQ(platform::WaitForAny({&a, &stop}, 0), platform::kWaitFailed);
}

TEST(Thread, AFailedStartIsReportedNotThrown) {
  platform::Thread::FailStartsForTesting(true);
  platform::Thread t;
  EXPECT_FALSE(t.Start([] {}));
  platform::Thread::FailStartsForTesting(false);
  std::atomic<bool> ran{false};
  // The same object must be usable after a failed start. Join comes before `ran` is read, so the
  // thread has finished by then.
  EXPECT_TRUE(t.Start([&] { ran = true; }));
  EXPECT_TRUE(t.Join());
  EXPECT_TRUE(ran.load());
}

TEST(PeriodicTimer, KillWaitsForATickInFlight) {
  std::atomic<bool> inTick{false}, tickDone{false};
  const uint32_t id = platform::StartPeriodicTimer(1, [&](uint32_t) {
    // Later ticks leave at once, so only the first is slow.
    if (tickDone) return;
    inTick = true;
    std::this_thread::sleep_for(100ms);
    tickDone = true;
  });
  ASSERT_NE(id, 0u);
  while (!inTick) std::this_thread::sleep_for(1ms);
  // The callback uses locals by reference, so a kill that returned early would let a tick touch a
  // dead stack frame.
  platform::KillPeriodicTimer(id);
  EXPECT_TRUE(tickDone.load());  // not returned while the tick ran
  platform::ShutdownTimers();
}

TEST(PeriodicTimer, ATickMayKillItsOwnTimer) {
  std::atomic<int> ticks{0};
  std::atomic<uint32_t> self{0};
  std::atomic<bool> started{false};
  const uint32_t id = platform::StartPeriodicTimer(1, [&](uint32_t tid) {
    while (!started) std::this_thread::yield();
    ++ticks;
    platform::KillPeriodicTimer(tid);
    // Reached only if the kill above returned, that is, if it didn't wait for the very tick it was
    // called from.
    self = tid;
  });
  // Lets the tick go on only after StartPeriodicTimer has returned, so the timer can't be killed
  // while it is still being started.
  started = true;
  ASSERT_NE(id, 0u);
  for (int i = 0; i < 2000 && self.load() == 0; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(self.load(), id);
  // About twenty periods, enough for a stray second tick to show.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(ticks.load(), 1);
  platform::KillPeriodicTimer(id);  // already gone: returns
  platform::ShutdownTimers();
}

TEST(AutoResetEvent, ASetWakesTheThreadWaitingOnItAndNoOther) {
  platform::AutoResetEvent a, b;
  std::atomic<int> gotA{99}, gotB{99};
  std::thread ta([&] { gotA = platform::WaitForAny({&a}); });
  std::thread tb([&] { gotB = platform::WaitForAny({&b}); });
  ASSERT_TRUE(a.WaitUntilTaken(2000));
  ASSERT_TRUE(b.WaitUntilTaken(2000));
  a.Set();
  ta.join();
  EXPECT_EQ(gotA.load(), 0);
  EXPECT_TRUE(b.WaitUntilTaken(0));  // still waiting
  EXPECT_EQ(gotB.load(), 99);
  // Unlike a pulse with no waiter, this one must get through, and the check above made sure that
  // tb is waiting.
  b.Pulse();
  tb.join();
  EXPECT_EQ(gotB.load(), 0);
}

TEST(AutoResetEvent, ADriverWaitingForTheWorkerNeverMissesItsNextWait) {
  // The lock-step of the manual output: set, then wait until the worker has taken the
  // event and waits again; every round must be seen, none may time out.
  platform::AutoResetEvent work, stop;
  std::atomic<int> rounds{0};
  std::thread worker([&] {
    while (platform::WaitForAny({&work, &stop}) == 0) ++rounds;
  });
  for (int i = 1; i <= 2000; ++i) {
    work.Set();
    ASSERT_TRUE(work.WaitUntilTaken(5000)) << i;
    // The worker counts before it waits again, so once the event is taken the count must equal the
    // number of sets.
    ASSERT_EQ(rounds.load(), i);
  }
  // Index 1 is not 0, so the worker's loop ends.
  stop.Set();
  worker.join();
}
