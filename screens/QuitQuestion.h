#pragma once
// The quit button of a screen: "終了します、よろしいですか？" under the game's title.
#include "engine/core/WindowHandle.h"

// Asks the question; true on OK, false on Cancel. For a screen that takes its leave
// (a fade to black) before it ends the program.
bool ConfirmQuit(WindowHandle window);
// Asks the question; on OK asks for the window's destruction (it runs after this frame's
// step) and answers true, on Cancel answers false.
bool AskQuit(WindowHandle window);
