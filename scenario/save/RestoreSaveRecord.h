#pragma once
// A saved game back on screen: the record is checked whole first, and only a record
// that passes is applied, in this order: names, placements, variables and route state;
// the script with its resume point; the stage frames and characters; the music and the
// looping effect; the colour effects; the stage without the window in Frame 0; the
// window with speaker and message drawn onto Frame 1; the pen, the history, the mode's
// state. The load then shows Frame 1 and the script runs the resume command again.
#include "engine/core/WindowHandle.h"

struct SaveRecord;
struct CheckedSaveRecord;

// False, with nothing of the game changed, when the record is refused.
bool RestoreSaveRecord(WindowHandle window, const SaveRecord& record);
// The record in CurrentSaveRecord.
bool RestoreSaveRecord(WindowHandle window);
// A record that passed the check.
void ApplySaveRecord(WindowHandle window, const SaveRecord& record, CheckedSaveRecord checked);
