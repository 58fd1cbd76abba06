#pragma once
// The story's pictures that the gallery shows once seen: each program's CG table lists
// the file names of every variant, and loading a background marks the first entry that
// bears its name.
#include <cstdint>
#include <string_view>

// The index into CgSeenFlags of variant v of CG row r of group g, or -1 outside the table.
int CgSeenFlagIndex(int group, int row, int variant);
// Sets the flag of the first entry, group by group and row by row, equal to the name
// without regard to case; a name that no entry bears marks nothing.
void MarkCgSeen(std::string_view name);
