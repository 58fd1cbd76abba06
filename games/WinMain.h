#pragma once
// The program's entry: single instance, window, save folder, message loop. The steps are
// apart so that the test harness runs exactly what the programs run, frame by frame.
#include "games/GameValues.h"
#include "platform/Backend.h"

inline constexpr char kInstanceName[] = "Ostrel";
inline constexpr int kClientWidth = 800;
inline constexpr int kClientHeight = 600;

// The whole program on the current backend; the exit code.
int WinMain(const GameValues& values);

// Takes the single-instance name; false when another program holds it (its window is
// raised when it has this program's title).
bool TakeInstance(platform::Backend& backend, const GameValues& values);

// Every step before the message loop. False when the program ends at once (another
// instance runs, or the window cannot be made); the exit code is then 0.
bool StartProgram(const GameValues& values);

enum class LoopPass { Message, Frame, Waited, Quit };
// One pass of the message loop: a waiting message is handled, else one frame runs while
// the window is active, else the loop waits for messages.
LoopPass RunLoopPass();
// The exit code carried by the quit message.
int ProgramExitCode();
// After the loop: frees what outlives the window (the configuration block).
void EndProgram();
