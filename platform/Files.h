#pragma once
// The file layer: the engine names every file by a Windows path (Shift-JIS, backslashes,
// any case); this maps it onto the game folder. A path never reaches outside the game
// folder: ".." beyond it, other absolute paths and other drive letters are "not found".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The drive letter under which the engine sees the game folder's real absolute path.
inline constexpr char kGameDrive = 'Z';

// The game folder is the real current directory at start unless set (tests set a
// temporary one). Setting it also makes it the process's current directory.
void SetGameFolder(const std::filesystem::path& folder);
const std::filesystem::path& GameFolder();

// Equal but for the case of the letters a-z, the way the file layer matches names.
bool EqualNoCase(std::string_view a, std::string_view b);

// The engine's view of the current directory: "Z:\real\path" in Shift-JIS, no trailing
// backslash.
std::string CurrentDirectory();

// The part of an engine path below the game folder: behind the current directory and its
// separator for an absolute path inside it, the path itself otherwise. Length limits of
// the engine apply to this part, so a game works in a folder of any depth.
std::string_view PathBelowGameFolder(std::string_view enginePath);

// Maps an engine path (absolute under the game folder, or relative to it) to the real
// path of an existing entry, matching each component regardless of case.
std::optional<std::filesystem::path> ResolveExisting(std::string_view enginePath);
// Whether anything (a file, a folder, a link, a pipe) stands at the path.
bool IsPresent(std::string_view enginePath);

bool IsDirectory(std::string_view enginePath);
bool IsRegularFile(std::string_view enginePath);
// Creates one folder level; true if it exists afterwards as a folder. Like every write,
// it never goes through a link below the game folder.
bool MakeDirectory(std::string_view enginePath);

// A regular file opened for reading (never a folder). Positions are byte offsets from
// the start of the file.
class ReadFile {
 public:
  explicit ReadFile(int fd) : fd_(fd) {}
  ~ReadFile();
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;

  // Reads up to count bytes; the number read, or -1 on an error. Short only at the end.
  std::int64_t Read(void* buffer, std::size_t count);
  // True only when exactly count bytes were read.
  bool ReadExact(void* buffer, std::size_t count);
  // origin 0 start, 1 current, 2 end; the new position, or -1 on failure.
  std::int64_t Seek(std::int64_t offset, int origin);
  std::int64_t Tell() const;
  std::int64_t Size() const;
  // False when closing failed (or the file was already closed).
  bool Close();

 private:
  int fd_;
};

// Opens an existing regular file for reading, with a sequential-scan hint; null when
// missing, a folder, a pipe or anything else that is not a regular file, outside the game
// folder or unreadable. The open never blocks.
std::unique_ptr<ReadFile> OpenForRead(std::string_view enginePath);

// Writes a file so that a crash mid-write keeps the old one: a new temporary file of a
// unique name beside it, every write and the close checked, flushed to disk, renamed over
// the old file, and the folder flushed. False, with nothing changed, when a folder on the
// way below the game folder is a link, or the name holds a link, a folder, anything else
// that is not a regular file, or a file whose permissions forbid writing.
bool WriteFileAtomically(std::string_view enginePath, std::span<const std::uint8_t> bytes);

}  // namespace platform
