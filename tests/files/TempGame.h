#pragma once
// A temporary game folder made the current directory for one test, with a fresh BaseDir.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/files/BaseDir.h"
#include "platform/Files.h"

class TempGame {
 public:
  TempGame() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("ostrel-files-" + std::to_string(rd()) + std::to_string(rd()));
    path_ = root_ / "game";
    std::filesystem::create_directories(path_);
    previous_ = std::filesystem::current_path();
    platform::SetGameFolder(path_);
    ClearBaseDir();
  }
  ~TempGame() {
    ClearBaseDir();
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  // The folder that holds the game folder, outside it.
  const std::filesystem::path& Outside() const { return root_; }

  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const { WriteAt(path_ / relative, bytes); }
  void Write(const std::string& relative, const std::string& text) const {
    Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }
  static void WriteAt(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
