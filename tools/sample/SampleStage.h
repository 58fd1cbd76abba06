#pragma once
// The sample story's stage: its backgrounds and CG (picture folder), its two characters
// with their face sheets (character folder), and the content rows that name the CG and
// the sheets. The scene's script uses the names below.
#include <string>
#include <vector>

#include "engine/core/Program.h"
#include "tools/sample/SampleLook.h"

class Canvas;

inline constexpr const char* kHarbourPicture = "bg01.bmp";   // the harbour at dawn
inline constexpr const char* kPromenadePicture = "bg02.bmp"; // the promenade at dusk
inline constexpr const char* kSunriseCg = "ev01a.bmp";      // a CG of the seen table
inline constexpr const char* kFirstCharacter = "ch01a.bmp";
inline constexpr const char* kSecondCharacter = "ch02a.bmp";
// The scene's sounds: two pieces of music, a voiced line of the first character (the first
// three letters name the speaker), a far horn and the waves that loop.
inline constexpr const char* kHarbourMusic = "m01.ogg";
inline constexpr const char* kMemoryMusic = "m03.ogg";
inline constexpr const char* kFirstVoice = "mio0001.ogg";
inline constexpr const char* kHornSound = "se010.ogg";
inline constexpr const char* kWavesSound = "se020.ogg";

// Where each character's face lies: its face sheet's row of the face rectangles, and the
// picture's width, so that the face area sits on the head.
struct SampleCharacter {
  const char* Picture;
  const char* Sheet;
  int FaceRow;
  int32_t Width;
};
inline constexpr SampleCharacter kSampleCharacters[] = {
    {kFirstCharacter, "ch01f.bmp", 0, 510},
    {kSecondCharacter, "ch02f.bmp", 8, 472},
};
// Where the scene places them: their horizontal centres, tops at the stage's top.
inline constexpr int16_t kFirstCharacterX = 230;
inline constexpr int16_t kSecondCharacterX = 580;
// Faces on each sheet: calm, smiling, surprised, sad, eyes closed.
inline constexpr int kSampleFaces = 5;

std::vector<SamplePicture> DrawStageBackgrounds(Program program);
// The sunrise CG onto an 800 x 600 canvas, also for the gallery's thumbnail of it.
void PaintSunriseCg(Canvas& c, Program program);
std::vector<SamplePicture> DrawStageCharacters(Program program);
// Rows of the content file's [faces] and [cg] tables.
std::string SampleFaceRows();
std::string SampleCgRows();
