#pragma once
// Where the configuration screen puts its fourteen buttons and nine sliders, and where
// their cells lie in its pictures. The programs differ only in the left edges of the
// three exit buttons.
#include <cstdint>

#include "engine/core/Program.h"
#include "engine/image/Geometry.h"

inline constexpr int kConfigButtonCount = 14;
inline constexpr int kConfigSliderCount = 9;
inline constexpr int kConfigVoiceSliders = 7;  // sliders 1 to 7: voice volumes 0 to 6

struct ConfigLayout {
  Rect ButtonRects[kConfigButtonCount];
  Rect SliderRects[kConfigSliderCount];
};

const ConfigLayout& ConfigLayoutOf(Program program);

// A button's three cells in the button sheet, each as large as its rectangle: normal,
// under the pointer (the exit buttons only) and selected.
enum class ConfigLook { Normal, Hover, Selected };
Rect ConfigCellOf(const Rect& button, ConfigLook look);

// The digit and knob cells of the parts sheet.
inline constexpr int32_t kConfigDigitWidth = 14;
inline constexpr int32_t kConfigDigitHeight = 20;
inline constexpr Rect kConfigKnobCell{0, 20, 30, 52};
inline Rect ConfigDigitCell(int digit) {
  return Rect{kConfigDigitWidth * digit, 0, kConfigDigitWidth * digit + kConfigDigitWidth, kConfigDigitHeight};
}
// Where a slider's value is written: hundreds, tens and units, 4 rows below its top.
inline constexpr int32_t kConfigDigitX[3] = {450, 464, 478};
inline constexpr int32_t kConfigDigitDown = 4;
// The part of a slider's row that a moving knob repaints, from the slider's left edge.
inline constexpr int32_t kConfigRowFromLeft = -15;
inline constexpr int32_t kConfigRowToLeft = 305;
inline constexpr int32_t kConfigRowHeight = 32;

// The knob's left edge for a stored value, as the screen opens (a value above 100 lies
// right of the slider) and under the pointer while it drags.
inline int32_t ConfigKnobX(uint8_t value) { return value * 228 / 100 + 179; }
inline constexpr int32_t kConfigKnobHalf = 15;
// The value under the pointer, 0 to 100 inside the slider.
inline uint8_t ConfigSliderValue(const Rect& slider, int32_t x) {
  return static_cast<uint8_t>((x - slider.left) * 100 / 227);
}
