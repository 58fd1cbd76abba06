#pragma once
// Whether the story runs past what the player has seen: a message is passable once read
// or while the configuration skips every message, and holding Ctrl on a passable message
// fast-forwards it, so its sounds and fades are left out.
class Scenario;

bool MessagePassable(const Scenario& s);
// Ctrl held on a passable message.
bool CtrlFastForward(const Scenario& s);
