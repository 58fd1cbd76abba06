#pragma once
#include <cstdint>
#include <string>

// The folder of a data-folder kind followed by the name's file part; empty when the
// folders are not set up.
std::string SoundPathOf(uint32_t kind, const std::string& name);
