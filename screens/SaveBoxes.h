#pragma once
// What the load and save screens tell the player when a saved game cannot be used or
// a save did not reach the disk; each box has the game's title as its caption.
#include "engine/core/WindowHandle.h"

// "セーブデータが壊れています": the slot's file holds no game this program can load.
void ShowDamagedSave(WindowHandle window);
// "セーブできませんでした": the slot keeps the file it had.
void ShowSaveFailed(WindowHandle window);
