#pragma once
// The player may hide the message window (and, in a choice, the options) to see the stage
// alone: the screen as it was is kept in ScreenSnapshot until the next click, right click
// or Space brings it back. The message display and the choices share both halves.
class Scenario;

// Stops the voice and the effect on channel 0, keeps the screen, shows Frame 0 whole and
// uses up the right click and Space that asked for it.
void HideWindow(Scenario& s);
// The kept screen back whole and let go; the click, right click and Space are used up.
void ShowWindow(Scenario& s);
