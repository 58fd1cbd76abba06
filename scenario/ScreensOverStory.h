#pragma once
// The two halves of every system screen opened over a running story (configuration,
// load, save, menu dialog, log review) from the message window or a choice.
#include <cstdint>

// The opener's common steps: the back buffer into ScreenSnapshot, PreviousMode := the
// current mode, AppMode := mode; for the configuration, load and save screens also
// OpenedFrom := 2, so their back action knows to return to the story.
void OpenScreenOverStory(uint8_t mode);

// The back action, by the mode the screen was opened from: the whole screen is made
// dirty; from the message (3) or a choice (17) ScreenSnapshot goes back into the back
// buffer, and for a choice the window is repainted at once (the choice's own frame
// repaints only its bars); then AppMode := PreviousMode.
void ReturnToStory();

// ScreenSnapshot copied whole into the back buffer; a missing snapshot is an empty
// picture and leaves the back buffer for the next mode to draw.
void RestoreScreenSnapshot();

// The title exit of a screen opened over a running game: auto mode off, the playing
// music forgotten (it goes on; the title's same-name rule restarts the title music),
// AppMode := the title.
void LeaveStoryForTitle();

// The screen of the mode was opened by OpenScreenOverStory and has not gone back yet, so
// PreviousMode and ScreenSnapshot are its own. A screen the script's set-mode command
// entered finds neither set for it.
bool OpenedOverStory(uint8_t mode);
