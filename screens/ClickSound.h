#pragma once
// The interface clicks on sound-effect channel 1: "se075.ogg" for choosing an item or
// turning a page, "se076.ogg" for going back.

inline constexpr const char* kSelectSound = "se075.ogg";
inline constexpr const char* kBackSound = "se076.ogg";

// Replaces channel 1's player by one playing `name` once at the configured volume;
// nothing at all while sound effects are switched off.
void PlayClickSound(const char* name);
