#pragma once
// The sample game's sounds, made by code: the music, the interface clicks, the story's
// voices and effects.
#include <cstdint>
#include <vector>

// Short tunes of plucked notes over a soft chord: the title's, the story's harbour theme
// and its theme of memories.
std::vector<uint8_t> MakeTitleMusic(double seconds);
std::vector<uint8_t> MakeHarbourMusic(double seconds);
std::vector<uint8_t> MakeMemoryMusic(double seconds);
// Slow tunes of the closing rolls: the endings' and the staff pictures'.
std::vector<uint8_t> MakeEndingMusic(double seconds);
std::vector<uint8_t> MakeStaffMusic(double seconds);
// One of the music room's further tracks: a tune of its own for each track number.
std::vector<uint8_t> MakeRoomTrack(int track, double seconds);
// A voiced line: a warble at the speaker's pitch, in syllables.
std::vector<uint8_t> MakeVoiceLine(double seconds, double pitchHz);
// Effects of the story: a far ship's horn, and waves that loop.
std::vector<uint8_t> MakeHorn();
std::vector<uint8_t> MakeWaves(double seconds);
// A bright upward blip (choosing an item) and a lower falling one (going back).
std::vector<uint8_t> MakeSelectClick();
std::vector<uint8_t> MakeBackClick();
