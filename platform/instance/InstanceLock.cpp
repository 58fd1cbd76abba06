/*
 * Claims a per-user name by binding a listening socket, and carries a one-line raise request from
 * a process that finds the name taken to the one holding it. Acquire either keeps the listener or
 * sends the request and gives up. The holder must then call PollRaiseRequests regularly, as
 * connections are accepted and read nowhere else. Half-received requests stay in pending_ between
 * calls until a newline, a close, too many bytes or the time limit ends them.
 */
#include "platform/instance/InstanceLock.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

namespace platform {
namespace {

constexpr char kRaisePrefix[] = "RAISE ";
constexpr size_t kMaxRequest = 512;    // a title is far shorter
constexpr size_t kMaxPending = 8;      // connections read at once
constexpr uint32_t kPendingMs = 1000;  // a silent caller is dropped after this

// An abstract address (leading zero byte): nothing on disk, gone when the holder dies.
// One per user, as a named mutex is one per desktop session: another user's game on
// the same machine neither blocks nor is raised.
socklen_t MakeAddress(const std::string& name, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::string id = InstanceAddressName(name);
  size_t n = std::min(id.size(), sizeof addr.sun_path - 1);
  std::memcpy(addr.sun_path + 1, id.data(), n);
  // The length is part of an abstract name: with sizeof addr the trailing zeros would count too,
  // so binding and connecting both use this one.
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

bool SendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void AskHolderToRaise(const sockaddr_un& addr, socklen_t len, const std::string& title) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  timeval timeout{1, 0};
  // Set before connect, because the send timeout also bounds a connect that waits on a full
  // backlog.
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) {
    // sizeof kRaisePrefix is 7 with its zero byte, which leaves the place for the newline: 6 + 505
    // + 1 is exactly 512, the most the reader takes.
    std::string request = kRaisePrefix + title.substr(0, kMaxRequest - sizeof kRaisePrefix) + "\n";
    SendAll(fd, request);
  }
  close(fd);
}

bool FromThisUser(int fd) {
  ucred peer{};
  socklen_t len = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == getuid();
}

}  // namespace

std::string InstanceAddressName(const std::string& name) {
  return "ostrel-instance-" + std::to_string(getuid()) + "-" + name;
}

bool InstanceLock::Acquire(const std::string& name, const std::string& raiseTitle) {
  Release();
  sockaddr_un addr;
  socklen_t len = MakeAddress(name, addr);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0 && listen(fd, 8) == 0) {
    listenFd_ = fd;
    return true;
  }
  // Kept before close, which may overwrite errno.
  int error = errno;
  close(fd);
  if (error == EADDRINUSE) AskHolderToRaise(addr, len, raiseTitle);
  return false;
}

void InstanceLock::Release() {
  for (Pending& p : pending_) close(p.fd);
  pending_.clear();
  if (listenFd_ >= 0) close(listenFd_);
  listenFd_ = -1;
}

std::vector<std::string> InstanceLock::PollRaiseRequests(uint32_t nowMs) {
  std::vector<std::string> titles;
  if (listenFd_ < 0) return titles;
  // Asked every frame: a look costs far less than an accept that finds nobody.
  pollfd waiting{listenFd_, POLLIN, 0};
  bool knocked = poll(&waiting, 1, 0) > 0;
  while (knocked && pending_.size() < kMaxPending) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    if (!FromThisUser(fd)) {
      close(fd);
      continue;
    }
    pending_.push_back(Pending{fd, nowMs, {}});
  }
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    bool finished = false;
    char buffer[256];
    for (;;) {
      ssize_t n = recv(p.fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        p.bytes.append(buffer, static_cast<size_t>(n));
        if (p.bytes.size() > kMaxRequest) {
          finished = true;  // not one of ours
          p.bytes.clear();
          break;
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      finished = true;  // closed by the caller, or failed
      break;
    }
    // Looked for even when the caller has closed, since it closes right after sending and the
    // whole request may be read together with the end.
    size_t end = p.bytes.find('\n');
    bool complete = end != std::string::npos;
    if (complete) {
      finished = true;
      if (p.bytes.compare(0, sizeof kRaisePrefix - 1, kRaisePrefix) == 0) {
        // "RAISE Foo" has its newline at 9, so 9 - 6 = 3 bytes, "Foo", are taken.
        titles.push_back(p.bytes.substr(sizeof kRaisePrefix - 1, end - (sizeof kRaisePrefix - 1)));
      }
    }
    // Unsigned subtraction survives the wrap of the clock: since 4294967290 and now 500 give 506.
    if (!finished && nowMs - p.since > kPendingMs) finished = true;
    if (finished) {
      close(p.fd);
      // The next entry slides into i, so i stays.
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return titles;
}

}  // namespace platform
