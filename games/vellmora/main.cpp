#include "games/RunProgram.h"

int main() { return RunProgram(Game::Vellmora); }
