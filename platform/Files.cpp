#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
  if (out.size() > 3 && out.back() == '\\') out.pop_back();
  if (out.size() == 2) out.push_back('\\');
  return out;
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

std::optional<fs::path> ResolveForWrite(std::string_view enginePath) {
  auto parts = RelativeComponents(enginePath);
  if (!parts || parts->empty()) return std::nullopt;
  fs::path current = GameFolder();
  for (size_t i = 0; i + 1 < parts->size(); ++i) {
    auto next = MatchEntry(current, SjisToUtf8((*parts)[i]));
    if (!next) return std::nullopt;
    current = *next;
  }
  std::string last = SjisToUtf8(parts->back());
  if (auto existing = MatchEntry(current, last)) return existing;
  return current / last;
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
  auto p = ResolveForWrite(enginePath);
  if (!p) return false;
  std::error_code ec;
  fs::create_directory(*p, ec);
  return fs::is_directory(*p, ec);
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
  int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  // A folder is never a file, even where the name matches.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::make_unique<ReadFile>(fd);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view enginePath) {
  auto p = ResolveExisting(enginePath);
  std::error_code ec;
  if (!p || !fs::is_regular_file(*p, ec)) return std::nullopt;
  std::FILE* f = std::fopen(p->c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(std::string_view enginePath, std::span<const std::uint8_t> bytes) {
  auto target = ResolveForWrite(enginePath);
  if (!target) return false;
  std::error_code ec;
  if (fs::is_directory(*target, ec)) return false;
  fs::path temp = *target;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::uint8_t* data = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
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
  if (ok) {
    fs::rename(temp, *target, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}

}  // namespace platform
