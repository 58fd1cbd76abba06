#pragma once
// A command hands the frame to another mode only when that mode can run: it has a screen
// or a story step in App's mode table, and the state it reads is there (a message for the
// message window and the voice start, an option for the choice, two history entries for
// the log review). Otherwise the command is refused like an unknown one.
#include <cstdint>

class Scenario;

bool HandOverAccepted(const Scenario& story, uint8_t mode);
