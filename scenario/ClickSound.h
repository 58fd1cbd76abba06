#pragma once
// The interface clicks on sound-effect channel 1: kSelectSound for choosing an item or
// turning a page, kBackSound for going back.
#include "scenario/InterfaceNames.h"

// Replaces channel 1's player by one playing `name` once at the configured volume;
// nothing at all while sound effects are switched off.
void PlayClickSound(const char* name);
