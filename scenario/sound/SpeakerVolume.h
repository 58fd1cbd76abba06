#pragma once
// Voices play at the volume the player set for their speaker: the speaker is told by the
// first three bytes of the voice's file name, matched exactly against the program's six
// prefixes; every other voice plays at the seventh volume.
#include <cstdint>
#include <string_view>

// The percent of VoiceVolumes for the voice file.
int32_t SpeakerVolume(std::string_view voice);
