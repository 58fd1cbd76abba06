#pragma once
// The folder against which relative data-file names are resolved: the folder of the last
// script or sound opened. Empty until first used; ends with a separator once set.
#include <string>

extern std::string BaseDir;

// BaseDir, first set to the current directory when empty.
std::string GetBaseDir();
void SetBaseDir(const std::string& dir);
// Back to empty, as at start (the end of a session).
void ClearBaseDir();
