#pragma once
// The title music, which the title and the extras screens start again whenever other
// music (or none) is left playing.
#include "scenario/InterfaceNames.h"

// Ends the music playing, starts the title music looped at the configured volume unless
// music is switched off, and records it as what plays, in App's BgmName too when asked.
void StartTitleMusicAnew(bool recordBgmName);
