#pragma once
#include <string_view>

// Makes every folder of a Windows path that is missing, level by level. 1 when every
// folder exists afterwards (also for an empty path), 0 at the first level that is a file
// or cannot be made; nothing after that level is created.
int CreatePathDirs(std::string_view path);
