#pragma once
// The body of each program's main: the real window backend, then WinMain with the game's
// values, then the backend let go. 1 when there is no display to open a window on.
#include "games/GameValues.h"

int RunProgram(Program program);
