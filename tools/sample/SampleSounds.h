#pragma once
// The sample game's sounds, made by code: the title music and the two interface clicks.
#include <cstdint>
#include <vector>

// A short tune of plucked notes over a soft chord, looped by the title.
std::vector<uint8_t> MakeTitleMusic(double seconds);
// A bright upward blip (choosing an item) and a lower falling one (going back).
std::vector<uint8_t> MakeSelectClick();
std::vector<uint8_t> MakeBackClick();
