#pragma once
// The side menu that the museum and the staff screen share: four buttons down the left
// (CG gallery, museum, music room, staff) and the title button below them, drawn from
// the museum's parts sheet in Frame 2. On each screen one of the four is its own
// button: drawn selected, it neither highlights nor reacts.
#include <cstdint>

#include "engine/image/Geometry.h"

class ImageHandle;

namespace SideMenu {

enum Button : uint8_t { kNone = 0, kGallery = 1, kMuseum = 2, kMusicRoom = 3, kStaff = 4, kTitle = 5 };
inline constexpr int kButtonCount = 5;
enum class Look { Normal, Pointer, Own };

// The button's rectangle on the screen, 1 to 5.
Rect RectOf(uint8_t button);
// Its cell in the parts sheet; the title button has no own look and gives its normal
// cell for it.
Rect CellOf(uint8_t button, Look look);
// The first button whose rectangle holds the point, or kNone.
uint8_t HitTest(int32_t x, int32_t y);
// Keyed copy of the button's cell into the picture at its rectangle's top-left.
void Draw(ImageHandle* target, uint8_t button, Look look);
// The pointer moved from `previous` to `hot` (either may be kNone): the new one in its
// pointer look and the old one in its normal look on the back buffer, the own button
// left as it is.
void DrawHoverChange(uint8_t hot, uint8_t previous, uint8_t own);
// The mode a button leads to.
uint8_t ModeOf(uint8_t button);
// Leaving for a page (side button 1 to 4): unless voices are off, the voice player is
// replaced by one of the button's three exit voices of the game's content, drawn at
// random, played once into the next screen. A voice the content does not name plays
// nothing.
void PlayExitVoice(uint8_t button);

}  // namespace SideMenu
