#pragma once
// Reading the program's content file once at start: from the game folder, its bad lines
// shown together in one message box, the tables then kept in TheGameContent. A missing
// file leaves every table empty and says nothing.
#include <string>
#include <vector>

#include "scenario/content/ContentReader.h"

// Larger files are not read (the box says so).
inline constexpr size_t kContentFileBytesMax = 1u << 20;
// Bad lines named in the box; the rest are counted.
inline constexpr size_t kContentProblemsShown = 10;

void LoadGameContent(const ContentValues& values);
void FreeGameContent();

// The box's text (UTF-8) for the problems of a file.
std::string ContentProblemText(const std::string& fileName, const std::vector<ContentProblem>& problems);
