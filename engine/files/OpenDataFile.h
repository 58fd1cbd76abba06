#pragma once
// Finds a data file: the loose file first, then the "PACKDAT." archives of the enclosing
// folders, nearest first.
#include <memory>
#include <string>

#include "engine/files/PackEntry.h"
#include "platform/Files.h"

// On success the handle stands at the entry's first byte and out holds its offset,
// flags and sizes (the name is not written). A loose file has offset 0, both sizes its
// length, and out's flags left as passed. Null when nothing was found.
std::unique_ptr<platform::ReadFile> OpenDataFile(const std::string& path, PackEntry* out);
