#pragma once
// ModeChoice: the options of the list the script prepared are shown over the stage, the
// player points at one (mouse, cursor keys or wheel) and clicks it, and the pick is
// committed in the next frame. The message window's buttons work meanwhile, and the
// player may hide the window and the options to see the stage.
class App;
class Scenario;

// One frame of the mode: state 0 shows the options, 1 takes input, 2 commits the pick
// and hands back to the script.
void UpdateChoice(Scenario& s);

void RegisterChoiceMode(App& app);
