#pragma once
// The picture patterns of the story's stage, shared by the stage commands and by a
// restored game, which rebuilds the stage the way the commands made it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/image/ImageHandle.h"

// Story frames 0 to 9 carry names and character placements; every command that writes
// either takes only these.
inline constexpr int kStoryFrames = 10;

// The slot gets a new black 800 x 600 picture, key green.
ImageHandle& NewStagePicture(std::unique_ptr<ImageHandle>& slot);
// BackUp becomes a new stage picture holding a keyed copy of Frame 1 (black where Frame 1
// is green or missing).
void CopyFrameOneToBackUp();
// The placements of all ten story frames: nothing is drawn on the stage.
void ClearPlacements();

// The folder of a data-folder kind followed by the name.
std::string DataFolderPath(uint32_t kind, std::string_view name);

// The colour a tint blends over the stage, 0xAARRGGBB: each channel becomes
// (colour x a >> 8) + (old x (255 - a) >> 8), saturated; a = 0 leaves the stage.
void DrawStageTint(ImageHandle& stage, uint32_t tint);
// Row pair i (rows 2i, 2i + 1) keeps (old x i) >> 8 of each channel, for i 0 to 254; the
// rows from 510 down are left.
void DrawStageGradient(ImageHandle& stage);
