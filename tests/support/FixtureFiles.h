#pragma once
// Reading and writing the files that tests make at test time.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

// Writes a file below a folder, making its folders; for fixtures made at test time.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace testing_support
