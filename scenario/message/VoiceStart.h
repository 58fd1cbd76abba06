#pragma once
// ModeVoiceStart, entered by the inline voice code in the middle of typing: the voice
// still playing may finish (or a short while passes after the message before), then the
// code's voice starts and typing goes on with the character after the code.
class Scenario;

// SubState: 0 waiting, 1 play, 2 back to typing.
void UpdateVoiceStart(Scenario& s);
