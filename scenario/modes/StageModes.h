#pragma once
// The story modes of the stage: transitions, screen effects, the pan, the day and ending
// captions and the sprites, each registered as the story step of its AppMode.
class ModeTable;

void RegisterStageModes(ModeTable& modes);
