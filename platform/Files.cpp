#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>
#include <system_error>

#include "platform/ShiftJis.h"
#include "platform/Text.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path& GameFolderStorage() {
  static fs::path folder;
  return folder;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Splits a Shift-JIS path at '\' and '/', never inside a double-byte character.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsPathLeadByte(c) && i + 1 < path.size()) {
      current.push_back(path[i]);
      current.push_back(path[++i]);
      continue;
    }
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
      continue;
    }
    current.push_back(path[i]);
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

// The components of the path below the game folder, or nullopt when it lies outside.
std::optional<std::vector<std::string>> RelativeComponents(std::string_view enginePath) {
  std::string_view rest = enginePath;
  bool absolute = false;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (Upper(rest[0]) != kGameDrive) return std::nullopt;
    rest.remove_prefix(2);
    absolute = true;
  } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
    return std::nullopt;  // root of no drive, or a network path
  }
  std::vector<std::string> parts = SplitComponents(rest);
  std::vector<std::string> out;
  size_t skip = 0;
  if (absolute) {
    // The prefix must be the game folder itself.
    std::vector<std::string> root = SplitComponents(Utf8ToSjis(GameFolder().generic_string()));
    if (parts.size() < root.size()) return std::nullopt;
    for (size_t i = 0; i < root.size(); ++i)
      if (!EqualNoCase(parts[i], root[i])) return std::nullopt;
    skip = root.size();
  }
  for (size_t i = skip; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == ".") continue;
    if (p == "..") {
      if (out.empty()) return std::nullopt;
      out.pop_back();
      continue;
    }
    out.push_back(p);
  }
  return out;
}

// Finds the entry of `dir` named `name` regardless of case (an exact match first).
std::optional<fs::path> MatchEntry(const fs::path& dir, const std::string& utf8Name) {
  std::error_code ec;
  fs::path exact = dir / utf8Name;
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualNoCase(entry, utf8Name)) return it->path();
  }
  return std::nullopt;
}

// A folder opened for writing into it, closed at the end of its scope.
struct FolderFd {
  int fd = -1;
  FolderFd() = default;
  explicit FolderFd(int f) : fd(f) {}
  FolderFd(FolderFd&& o) noexcept : fd(o.fd) { o.fd = -1; }
  FolderFd& operator=(FolderFd&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
  ~FolderFd() {
    if (fd >= 0) ::close(fd);
  }
  explicit operator bool() const { return fd >= 0; }
};

// The name of the entry of the open folder that matches regardless of case (an exact
// match first), or the name as given when there is none.
std::string NameAt(int dirFd, const std::string& utf8Name) {
  struct stat st;
  if (::fstatat(dirFd, utf8Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return utf8Name;
  int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return utf8Name;
  DIR* list = ::fdopendir(listFd);
  if (!list) {
    ::close(listFd);
    return utf8Name;
  }
  std::string found = utf8Name;
  while (const dirent* e = ::readdir(list)) {
    if (EqualNoCase(e->d_name, utf8Name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(list);
  return found;
}

// The folder that holds the last of the components, every level below the game folder
// opened without following a link: reading may go through links, writing never does.
FolderFd OpenFolderForWrite(const std::vector<std::string>& parts) {
  FolderFd dir(::open(GameFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (size_t i = 0; dir && i + 1 < parts.size(); ++i) {
    const std::string name = NameAt(dir.fd, SjisToUtf8(parts[i]));
    dir = FolderFd(::openat(dir.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  return dir;
}

// Whether the file's own permission bits let the program change it. Checked on the bits
// rather than by access(), which lets a privileged user write anything.
bool MayWrite(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (st.st_gid == ::getegid()) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

void SetGameFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path abs = fs::absolute(folder, ec);
  GameFolderStorage() = (ec ? folder : abs).lexically_normal();
  if (GameFolderStorage().has_filename() == false && GameFolderStorage() != GameFolderStorage().root_path())
    GameFolderStorage() = GameFolderStorage().parent_path();
  fs::current_path(GameFolderStorage(), ec);
}

const fs::path& GameFolder() {
  fs::path& folder = GameFolderStorage();
  if (folder.empty()) {
    std::error_code ec;
    folder = fs::current_path(ec);
  }
  return folder;
}

std::string CurrentDirectory() {
  std::string sjis = Utf8ToSjis(GameFolder().generic_string());
  std::string out;
  out.push_back(kGameDrive);
  out.push_back(':');
  for (char c : sjis) out.push_back(c == '/' ? '\\' : c);
  if (out.size() > 3 && EndsWithPathSeparator(out)) out.pop_back();
  if (out.size() == 2) out.push_back('\\');
  return out;
}

std::string_view PathBelowGameFolder(std::string_view enginePath) {
  const std::string root = CurrentDirectory();
  if (enginePath.size() > root.size() && EqualNoCase(enginePath.substr(0, root.size()), root) &&
      (EndsWithPathSeparator(root) || enginePath[root.size()] == '\\' || enginePath[root.size()] == '/'))
    return enginePath.substr(root.size() + (EndsWithPathSeparator(root) ? 0 : 1));
  return enginePath;
}

std::optional<fs::path> ResolveExisting(std::string_view enginePath) {
  auto parts = RelativeComponents(enginePath);
  if (!parts) return std::nullopt;
  fs::path current = GameFolder();
  for (const std::string& p : *parts) {
    auto next = MatchEntry(current, SjisToUtf8(p));
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

bool IsDirectory(std::string_view enginePath) {
  auto p = ResolveExisting(enginePath);
  std::error_code ec;
  return p && fs::is_directory(*p, ec);
}

bool IsRegularFile(std::string_view enginePath) {
  auto p = ResolveExisting(enginePath);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

bool MakeDirectory(std::string_view enginePath) {
  auto parts = RelativeComponents(enginePath);
  if (!parts || parts->empty()) return false;
  FolderFd dir = OpenFolderForWrite(*parts);
  if (!dir) return false;
  const std::string name = NameAt(dir.fd, SjisToUtf8(parts->back()));
  if (::mkdirat(dir.fd, name.c_str(), 0777) == 0) return true;
  struct stat st;
  return errno == EEXIST && ::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

ReadFile::~ReadFile() { Close(); }

std::int64_t ReadFile::Read(void* buffer, std::size_t count) {
  if (fd_ < 0) return -1;
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

bool ReadFile::ReadExact(void* buffer, std::size_t count) {
  return Read(buffer, count) == static_cast<std::int64_t>(count);
}

std::int64_t ReadFile::Seek(std::int64_t offset, int origin) {
  if (fd_ < 0) return -1;
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
  return r < 0 ? -1 : static_cast<std::int64_t>(r);
}

std::int64_t ReadFile::Tell() const {
  if (fd_ < 0) return -1;
  off_t r = ::lseek(fd_, 0, SEEK_CUR);
  return r < 0 ? -1 : static_cast<std::int64_t>(r);
}

std::int64_t ReadFile::Size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool ReadFile::Close() {
  if (fd_ < 0) return false;
  int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

std::unique_ptr<ReadFile> OpenForRead(std::string_view enginePath) {
  auto p = ResolveExisting(enginePath);
  if (!p) return nullptr;
  // Opened without blocking, so a named pipe or a device in place of a file cannot hold
  // the program up; only a regular file is a file (never a folder, even where the name
  // matches).
  int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::make_unique<ReadFile>(fd);
}

bool IsPresent(std::string_view enginePath) { return ResolveExisting(enginePath).has_value(); }

bool WriteFileAtomically(std::string_view enginePath, std::span<const std::uint8_t> bytes) {
  auto parts = RelativeComponents(enginePath);
  if (!parts || parts->empty()) return false;
  FolderFd dir = OpenFolderForWrite(*parts);
  if (!dir) return false;
  const std::string name = NameAt(dir.fd, SjisToUtf8(parts->back()));
  // Only a regular file that may be written is replaced: a link, a folder, a pipe or a
  // read-only file stays as it is.
  mode_t mode = 0644;
  struct stat st;
  if (::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(st.st_mode) || !MayWrite(st)) return false;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }
  // The temporary file is new (O_EXCL), so nothing planted at its name is written into.
  std::string temp;
  int fd = -1;
  std::random_device random;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
    temp = name + suffix;
    fd = ::openat(dir.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  const std::uint8_t* data = bytes.data();
  size_t left = bytes.size();
  bool ok = ::fchmod(fd, mode) == 0;
  while (ok && left > 0) {
    ssize_t w = ::write(fd, data, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      ok = false;
      break;
    }
    data += w;
    left -= static_cast<size_t>(w);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  // The rename replaces the name itself; the folder is flushed so that the new name
  // survives a power cut.
  if (ok) ok = ::renameat(dir.fd, temp.c_str(), dir.fd, name.c_str()) == 0;
  if (!ok) {
    ::unlinkat(dir.fd, temp.c_str(), 0);
    return false;
  }
  ::fsync(dir.fd);
  return true;
}

}  // namespace platform
