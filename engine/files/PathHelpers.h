#pragma once
// Shift-JIS aware helpers for the engine's Windows paths. A lead byte (0x80-0xA0,
// 0xE0-0xFF) takes the byte after it along: that byte is never a separator, dot or letter.
#include <string>

#include "platform/ShiftJis.h"

using platform::IsPathLeadByte;

// 0 when shortened to the parent folder (with its closing separator), 1 when the path
// has no parent and is left as it was.
int CutToParentDir(std::string& path);
// The absolute, upper-cased form of a data-file name, relative names resolved against
// GetBaseDir().
std::string MakeFullPath(const std::string& name);
// Upper-cases single-byte letters; double-byte characters are left alone.
void MakeUpper(std::string& s);
std::string FileNameOf(const std::string& path);
std::string ExtensionOf(const std::string& path);
std::string FileTitleOf(const std::string& path);
