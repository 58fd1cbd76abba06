#pragma once
// The message window, one frame of ModeMessage: a speaker line keeps the name for the
// message after it; a message opens the window with its plate and buttons, is typed one
// character a frame at the configured speed (or written whole), waits with the click
// icon, and is left by a click, skip or auto mode, marked read. While it waits the player
// can hide the window, use its buttons or open the log review.
class Scenario;

// SubState: 0 start, 1 open the window, 2 typing, 3 waiting.
void UpdateMessage(Scenario& s, const char* text);

// The message is raced through: passable, and Ctrl is held or skip mode is on. It is then
// written whole and left at once, and its voice codes start nothing.
bool MessageFastForwarded(const Scenario& s);
