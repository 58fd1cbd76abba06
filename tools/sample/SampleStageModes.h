#pragma once
// The sample story's stage modes: a night and a morning view of the harbour for the
// transitions, a rule mask, a panorama wider than the screen for the pan, two sprites
// (a lantern and a gull) and the day sheet of the day captions; and the script scene that
// shows them all, ending with the ending caption.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Program.h"
#include "tools/sample/SampleLook.h"

class Font;

inline constexpr const char* kNightPicture = "bg11.bmp";
inline constexpr const char* kMorningPicture = "bg12.bmp";
inline constexpr const char* kPanoramaPicture = "bg13w.bmp";  // 1600 x 600
inline constexpr const char* kLanternSprite = "sp01.bmp";
inline constexpr const char* kGullSprite = "sp02.bmp";
// The rule wipe of the scene is effect 41, which wipes by the second mask.
inline constexpr uint8_t kSampleRuleWipe = 41;
inline constexpr const char* kSampleRuleMask = "mask02.bmp";
inline constexpr const char* kDaySheet = "day.bmp";
inline constexpr int kSampleDays = 16;

// The scene's script, chained to from the harbour scene.
inline constexpr const char* kSampleNightScript = "night.s";

// Pictures of the picture folder.
std::vector<SamplePicture> DrawStageModePictures(Program program);
// The day sheet, of the system folder.
SamplePicture DrawDaySheet(Program program, Font& font);
// The scene: a day caption; night falls by a cross-fade; a lantern lights and a gull
// crosses (two sprites moving and fading); a rule wipe to morning, a quake and a white
// flash; a swirl back to night; a pan across the bay; the ending caption, and the end.
std::vector<uint8_t> SampleNightScript(Program program);
