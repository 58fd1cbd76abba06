#pragma once
// The sample game's epilogue of the second program: its 54 lines and their voices (rows
// of the content file), the view from the hill that comes in after line 37, the final
// picture with its mark, the mask of the wipe to white, and the three sheets of blossom
// petals. The first program has no epilogue: every list is empty for it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Program.h"
#include "tools/sample/SampleLook.h"

class Font;
class ScriptWriter;

// The pictures of the system folder and of the picture folder.
std::vector<SamplePicture> DrawEpilogueSystemPictures(Program program, Font& font);
std::vector<SamplePicture> DrawEpilogueStagePictures(Program program);
// The voices: file names in the voice folder, and the files.
std::vector<std::pair<std::string, std::vector<uint8_t>>> MakeEpilogueVoices(Program program);
// The rows of the content file's [epilogue] table (UTF-8).
std::string SampleEpilogueRows(Program program);

// The ending script's part: at its start, once the ending has been seen before (the
// picture roll's route flag), the epilogue may be skipped; at its end, the picture the
// epilogue's text lies over, faded in, and the epilogue itself, which leads to the title.
void MarkEpilogueSkippableOnceSeen(ScriptWriter& s);
void EnterEpilogue(ScriptWriter& s);
