#pragma once
// Writes a complete sample data folder for one program: the pictures of each screen and
// of the message window, the title music and the clicks, the content file, the opening
// movie and the story's scripts, packed into the script folder's archive. Folder and file
// names are the program's own.
#include <filesystem>
#include <string>

#include "engine/core/Program.h"

// False with a reason when a file could not be made or written.
bool MakeSampleGame(Program program, const std::filesystem::path& folder, std::string* error);
