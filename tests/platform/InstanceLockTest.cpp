/*
 * Tests a lock on a name between real processes: a forked child competes with the parent, and a
 * refused Acquire leaves a request carrying a title for the holder. The holder collects requests
 * through PollRaiseRequests, given a time in milliseconds that the tests supply. Raw sockets on
 * the same address play callers that break the protocol or run as another user. Names contain the
 * process id, so a child must use the name its parent made before the fork.
 */
#include "platform/instance/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace platform {
namespace {

// A name of this test run, so that a running game or a parallel test is never met.
std::string UniqueName(const char* what) { return std::string("test-") + what + "-" + std::to_string(getpid()); }

// Runs `body` in a child process and returns its exit status.
template <typename F>
int InChild(F body) {
  pid_t pid = fork();
  // _exit skips the destructors and exit handlers copied from the parent. The low eight bits of
  // the result survive; a child ended by a signal gives -1.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> PollFor(InstanceLock& lock, size_t want) {
  std::vector<std::string> got;
  // At most 200 rounds of 10 ms, about two seconds, so a missing request fails the caller's size
  // check instead of hanging. The time given to the lock keeps pace with the sleeps.
  for (int i = 0; i < 200 && got.size() < want; ++i) {
    auto titles = lock.PollRaiseRequests(static_cast<uint32_t>(i * 10));
    got.insert(got.end(), titles.begin(), titles.end());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return got;
}

TEST(InstanceLock, ASecondProcessIsRefusedAndAsksForTheWindow) {
  std::string name = UniqueName("second");
  InstanceLock holder;
  ASSERT_TRUE(holder.Acquire(name, "Vellmora Zeq"));
  EXPECT_TRUE(holder.Held());
  int refused = InChild([&] {
    InstanceLock lock;
    return lock.Acquire(name, "Vellmora Zeq") ? 1 : 0;
  });
  EXPECT_EQ(refused, 0);
  auto titles = PollFor(holder, 1);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "Vellmora Zeq");
  EXPECT_TRUE(holder.PollRaiseRequests(0).empty());
}

TEST(InstanceLock, TheNameDiesWithItsProcess) {
  std::string name = UniqueName("dies");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  if (pid == 0) {
    InstanceLock lock;
    // Taken after the fork, so the parent has no share in this lock and the name depends on the
    // child alone.
    char ok = lock.Acquire(name, "x") ? 1 : 0;
    (void)!write(ready[1], &ok, 1);
    pause();  // killed below without any clean-up
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  InstanceLock lock;
  EXPECT_FALSE(lock.Acquire(name, "x"));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(lock.Acquire(name, "x"));
  close(ready[0]);
  close(ready[1]);
  lock.Release();
  EXPECT_FALSE(lock.Held());
  InstanceLock again;
  EXPECT_TRUE(again.Acquire(name, "x"));
}

// Connects to the holder as a stranger would.
int ConnectToAddress(const std::string& id) {
  sockaddr_un addr;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // sun_path[0] stays zero, which on Linux marks an abstract address with no file behind it. Its
  // length is part of the name, so len counts that zero and the id but no terminator. The id must
  // fit in sun_path less one byte.
  std::memcpy(addr.sun_path + 1, id.data(), id.size());
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + id.size());
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}
int ConnectRaw(const std::string& name) { return ConnectToAddress(InstanceAddressName(name)); }

TEST(InstanceLock, StrangersOnTheNameAreIgnoredWithoutBlocking) {
  std::string name = UniqueName("strangers");
  InstanceLock holder;
  ASSERT_TRUE(holder.Acquire(name, ""));
  int silent = ConnectRaw(name);  // connects and says nothing
  ASSERT_GE(silent, 0);
  int noisy = ConnectRaw(name);
  ASSERT_GE(noisy, 0);
  std::string junk(4000, 'z');
  ASSERT_GT(send(noisy, junk.data(), junk.size(), 0), 0);
  int wrong = ConnectRaw(name);
  ASSERT_GE(wrong, 0);
  ASSERT_GT(send(wrong, "HELLO there\n", 12, 0), 0);
  close(wrong);

  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(holder.PollRaiseRequests(0).empty());
  EXPECT_TRUE(holder.PollRaiseRequests(500).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  // Long after, the silent caller has been let go and a real request still gets through.
  EXPECT_TRUE(holder.PollRaiseRequests(5000).empty());
  InstanceLock second;
  EXPECT_FALSE(second.Acquire(name, "Orvandel"));
  auto titles = PollFor(holder, 1);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "Orvandel");
  close(silent);
  close(noisy);
}

TEST(InstanceLock, AnotherUserCannotAskForTheWindow) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to become another user";
  std::string name = UniqueName("user");
  InstanceLock holder;
  ASSERT_TRUE(holder.Acquire(name, ""));
  std::string address = InstanceAddressName(name);
  int sent = InChild([&] {
    // Each nonzero code names the step that failed. With 0 all 8 bytes were sent, so the empty
    // poll below cannot come from a failed connection.
    if (setuid(65534) != 0) return 2;
    int other = ConnectToAddress(address);
    if (other < 0) return 3;
    bool ok = send(other, "RAISE x\n", 8, 0) == 8;
    close(other);
    return ok ? 0 : 4;
  });
  ASSERT_EQ(sent, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(holder.PollRaiseRequests(0).empty());
}

}  // namespace
}  // namespace platform
