#pragma once
// The voices the extras screens play: a heroine's line when leaving by the side menu, a
// staff member's line on the staff screen.
#include <string>

// Unless voices are off, the voice player is replaced by one playing the voice file once
// at the stored voice volume, on into the next screen. An empty name (the game's content
// names none) still lets the old player go and plays nothing.
void PlayExtrasVoice(const std::string& voice);
