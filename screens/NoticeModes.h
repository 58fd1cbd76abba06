#pragma once
// Puts the caution, warning and logo screens into the mode table.
class ModeTable;

void RegisterNoticeScreens(ModeTable& table);
