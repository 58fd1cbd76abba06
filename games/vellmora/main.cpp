/*
 * Entry point of the first program, whose exit status is what RunProgram returns.
 */
#include "games/RunProgram.h"

int main() { return RunProgram(Program::First); }
