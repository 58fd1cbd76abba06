#pragma once
// The running game into a save record: ScreenSnapshot as its screenshot (black without
// one), the resume point, stage, sound names, variables, route state, the message and
// speaker, the history complemented and the local time. Reads the game, changes nothing.
struct SaveRecord;

void BuildSaveRecord(SaveRecord& record);
// Into CurrentSaveRecord.
void BuildSaveRecord();
