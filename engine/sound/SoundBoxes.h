#pragma once
// The sound layer's message boxes (texts and captions in Shift-JIS).
#include <string>

std::string DeviceFailedText();
std::string DeviceFailedCaption();
std::string CannotOpenText(const std::string& pathSjis);
std::string NoSoundBufferText(const std::string& pathSjis);
std::string OggOpenCaption();

// Shows a box of the sound layer (owned by SoundOwnerWindow), OK only.
void ShowSoundBox(const std::string& textSjis, const std::string& captionSjis);
