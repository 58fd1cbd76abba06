#pragma once
// The sample game's opening movie "op.mpg": a few seconds of drifting colour with a
// bright disc sweeping across, over a soft tone, encoded by FFmpeg's own MPEG encoders.
#include <cstdint>
#include <vector>

#include "scenario/ScenarioValues.h"

// Its size fills the window at the movie player's zoom.
inline constexpr int kSampleMovieWidth = 640;
inline constexpr int kSampleMovieHeight = 480;
inline constexpr int kSampleMovieFrames = 100;  // 4 s at 25 a second

// Empty on an encoder error.
std::vector<uint8_t> MakeSampleMovie(Program program);
