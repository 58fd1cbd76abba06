#pragma once
// A temporary game folder for one test, made the current directory, removed afterwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/Files.h"

class TempGameFolder {
 public:
  TempGameFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("ostrel-scenario-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    previous_ = std::filesystem::current_path();
    platform::SetGameFolder(path_);
  }
  ~TempGameFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
