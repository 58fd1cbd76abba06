#pragma once
// A new folder under the system's temporary folder, made the game folder (and with it the
// current directory) while it lives. At the end the game folder before it comes back and
// the folder goes, with everything written into it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempGameFolder {
 public:
  // `tag` starts the folder's name, so a folder left behind tells whose it was. With
  // `inner`, the game folder is that folder inside the new one, so a test can reach
  // just outside the game.
  explicit TempGameFolder(const std::string& tag = "ostrel-test", const std::string& inner = {});
  ~TempGameFolder();
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder that holds the game folder (the game folder itself without `inner`).
  const std::filesystem::path& Outside() const { return root_; }

  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  void Write(const std::string& relative, const std::string& text) const;
  // Writes a file anywhere, making its folders first.
  static void WriteAt(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);

  // A new, empty folder of its own under the system's temporary folder.
  static std::filesystem::path MakeTempFolder(const std::string& tag);

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
  std::filesystem::path path_;
};

}  // namespace testing_support
