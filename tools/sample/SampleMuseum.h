#pragma once
// The sample's scene replay, museum, music room and staff screen: each screen's picture
// with its buttons at rest and the sheets of their other looks, the museum's thumbnails,
// the staff's pictures; the music room's further tracks and the extras' voices; the
// scripts of the scenes the extras replay; and the content rows that name them.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample/SampleLook.h"
#include "tools/sample/SampleStory.h"

class Font;

// The scenes the sample story unlocks (group 0, scenes 0 and 1: the scene replay's first
// two scenes and the museum's first two of its first group), and the route flag of the
// first program's ending, which opens the museum's staff button.
inline constexpr uint8_t kSampleSceneGroup = 0;
inline constexpr uint8_t kSampleScenes[] = {0, 1};
inline constexpr int8_t kSampleStaffRouteFlag = 6;
// The scene replay's first scene comes back to the scene replay; its second ends as the
// story ends, which in a replay opens the museum.
inline constexpr const char* kSampleReplayScripts[] = {"torvik001_01.s", "torvik001_02.s"};

std::vector<SamplePicture> DrawSceneReplayPictures(Program program, Font& font);
std::vector<SamplePicture> DrawMuseumPictures(Program program, Font& font);
std::vector<SamplePicture> DrawMusicRoomPictures(Program program, Font& font);
std::vector<SamplePicture> DrawStaffPictures(Program program, Font& font);

struct SampleSound {
  bool Voice;  // the voice folder, else the music folder
  std::string Name;
  std::vector<uint8_t> Ogg;  // empty when the encoder failed
};
// The music room's tracks the story does not play (m04 to m23), the side buttons' exit
// voices and the voiced staff's lines.
std::vector<SampleSound> SampleExtrasSounds();

// The scenes' scripts: the scene replay's (the first program's) and the museum's.
std::vector<SampleScript> SampleSceneScripts(Program program);

// Rows of the content file's [replay] (first program), [museum], [exitvoices] and [staff].
std::string SampleReplayRows();
std::string SampleMuseumRows();
std::string SampleExitVoiceRows();
std::string SampleStaffRows();
