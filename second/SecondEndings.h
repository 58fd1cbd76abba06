#pragma once
// Puts the second program's ending screens into the mode table: the staff picture roll
// (mode 26), the end roll (mode 27) and the epilogue (mode 28).
class ModeTable;

void RegisterSecondEndings(ModeTable& table);
