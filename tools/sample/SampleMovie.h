#pragma once
// The sample game's opening movie "op.mpg": a few seconds of drifting colour with a
// bright disc sweeping across, over a soft tone, encoded by FFmpeg's own MPEG encoders.
#include <cstdint>
#include <vector>

#include "engine/core/Program.h"
#include "engine/image/PictureSlots.h"
#include "screens/MoviePlayer.h"

// Its size fills the window at the movie player's zoom (640 x 480).
inline constexpr int kSampleMovieWidth = kScreenWidth * 100 / MoviePlayer::kZoomPercent;
inline constexpr int kSampleMovieHeight = kScreenHeight * 100 / MoviePlayer::kZoomPercent;
inline constexpr int kSampleMovieFrames = 100;  // 4 s at 25 a second

// Empty on an encoder error.
std::vector<uint8_t> MakeSampleMovie(Program program);
