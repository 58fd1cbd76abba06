#pragma once
// Maps the six data-folder kinds to absolute folder paths under the current directory.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

enum DataFolderKind : uint32_t {
  kFolderScripts = 1,
  kFolderPictures = 2,
  kFolderCharacters = 4,
  kFolderVoices = 8,
  kFolderMusic = 16,
  kFolderSoundEffects = 32,
};

// The folder names of each program, in the order of the kinds' bits.
using DataFolderNames = std::array<const char*, 6>;
inline constexpr DataFolderNames kFirstProgramFolders = {"script\\", "bmp\\",   "chara\\",
                                                         "voice\\",  "bgm\\",   "se\\"};
inline constexpr DataFolderNames kSecondProgramFolders = {"script2\\", "bmp2\\", "chara2\\",
                                                          "voice2\\",  "bgm2\\", "se2\\"};

class DataFolders {
 public:
  // The program's folder names are chosen once, by the game's values.
  explicit DataFolders(const DataFolderNames& names = kFirstProgramFolders);
  // Forgets every resolved folder, so the next session starts empty.
  ~DataFolders();
  DataFolders(const DataFolders&) = delete;
  DataFolders& operator=(const DataFolders&) = delete;

  void ResolveAll();
  void SetFolderPath(uint32_t kind, const std::string& dir);
  void GetFolderPath(std::string* out, uint32_t kind);

 private:
  static int IndexOf(uint32_t kind);
  static std::array<std::string, 8> paths_;
  DataFolderNames names_;
};

extern std::unique_ptr<DataFolders> TheDataFolders;
