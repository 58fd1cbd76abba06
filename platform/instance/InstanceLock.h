#pragma once
// One program per name on this machine: the holder binds an abstract UNIX socket
// named after the name, so the name dies with the process. A second start connects
// to it and asks the holder to raise its window.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The abstract socket name that stands for `name` for this user (without the leading
// zero byte).
std::string InstanceAddressName(const std::string& name);

class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock() { Release(); }

  // true when this process now holds the name. false when another one does (the
  // request to raise the window titled raiseTitle, Shift-JIS, is sent to it) or the
  // name cannot be bound at all.
  bool Acquire(const std::string& name, const std::string& raiseTitle);
  void Release();
  bool Held() const { return listenFd_ >= 0; }

  // Never blocks. Returns the titles that later starts asked to raise since the
  // last call (an empty title asks for whatever window the holder has).
  std::vector<std::string> PollRaiseRequests(uint32_t nowMs);

 private:
  struct Pending {
    int fd;
    uint32_t since;
    std::string bytes;
  };
  int listenFd_ = -1;
  std::vector<Pending> pending_;
};

}  // namespace platform
