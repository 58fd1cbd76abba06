#pragma once
// The shape of each program's content tables: how many rows each has and how long its
// names may be. The counts that the two programs share are constants; those that differ
// are the program's ContentShape.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Program.h"

// A file name of the content (picture, script, voice) holds at most this many bytes, as the
// name fields of the application object do.
inline constexpr size_t kContentNameBytes = 127;
// Rows of the face rectangles, which a face sheet's row indexes.
inline constexpr int kFaceRectRows = 88;
// Character pictures that may have a face sheet.
inline constexpr int kFaceSheetsMax = 1024;
// Route points: row 3 x list + option, twelve counters each.
inline constexpr int kChoiceLists = 24;
inline constexpr int kChoiceOptions = 3;
inline constexpr int kChoicePointRows = 73;
inline constexpr int kRouteCounters = 12;
// The scene replay's scenes 1 to 5 (the first program only).
inline constexpr int kReplayScenesMax = 5;
// The museum's groups and its scripts per group.
inline constexpr int kMuseumGroups = 6;
inline constexpr int kMuseumSlots = 20;
// Side buttons 1 to 4, one voice per heroine.
inline constexpr int kExitVoiceButtons = 4;
inline constexpr int kHeroines = 3;
// The backlog's face icons: a voice list per heroine and one list of voices without icon.
inline constexpr int kBacklogIconVoicesMax = 640;
inline constexpr int kBacklogExclusionsMax = 26;
// A speaker's name as the history holds it.
inline constexpr size_t kSpeakerNameBytes = 255;
// The staff screen's entries 1 to 11; the last three have a voice line.
inline constexpr int kStaffEntries = 11;
inline constexpr int kFirstVoicedStaffEntry = 9;
inline constexpr size_t kStaffNameBytes = 32;
// An epilogue line: three rows of the message window.
inline constexpr size_t kEpilogueLineBytes = 108;
// Groups of the gallery and their pages.
inline constexpr int kGalleryGroupsMax = 6;
inline constexpr int kGalleryPagesMax = 2;

struct ContentShape {
  // The CG names: groups x CGs x variant names.
  int CgGroups = 0;
  int CgsPerGroup = 0;
  int CgVariants = 0;
  // Pages of each group of the gallery whose pictures the content names (0: none).
  std::array<uint8_t, kGalleryGroupsMax> GalleryPages = {};
  // Scenes of each museum group; only these slots can hold a script.
  std::array<int8_t, kMuseumGroups> MuseumSceneCounts = {};
  // Scenes of the scene replay whose scripts the content names (0: none).
  int ReplayScenes = 0;
  bool DayPlate = false;
  int EpilogueLines = 0;
};

// The file a program reads its content from and the shape of its tables.
struct ContentValues {
  std::string FileName;  // in the game folder
  ContentShape Shape;
};

ContentValues ContentValuesOf(Program program);
