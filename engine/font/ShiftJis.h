#pragma once
// Shift-JIS as the engine reads it: any byte of 0x80 or more begins a two-byte
// character, the single-byte katakana included.

inline bool IsLeadByte(const char* p) { return static_cast<unsigned char>(*p) >= 0x80; }
