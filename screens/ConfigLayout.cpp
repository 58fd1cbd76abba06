/*
 * Builds both programs' layouts at compile time and finds a button's cells in the button sheet.
 * Layout holds the shared coordinates and takes the differing left edges as arguments.
 * ConfigLayoutOf then hands out a reference to one of the two finished tables.
 */
#include "screens/ConfigLayout.h"

namespace {

constexpr ConfigLayout Layout(int32_t titleLeft, int32_t quitLeft, int32_t backLeft) {
  ConfigLayout l{{{530, 142, 650, 172},
                  {651, 142, 770, 172},
                  {530, 227, 579, 257},
                  {580, 227, 626, 257},
                  {627, 227, 674, 257},
                  {675, 227, 721, 257},
                  {722, 227, 770, 257},
                  {530, 312, 650, 342},
                  {651, 312, 770, 342},
                  {530, 397, 650, 427},
                  {651, 397, 770, 427},
                  {titleLeft, 456, 772, 489},
                  {quitLeft, 490, 772, 530},
                  {backLeft, 531, 772, 568}},
                 {}};
  // Rows are 45 apart and 32 high: the first spans 147 to 179, the seventh 417 to 449.
  for (int i = 0; i < kConfigVoiceSliders; ++i) l.SliderRects[i] = Rect{194, 147 + 45 * i, 424, 179 + 45 * i};
  l.SliderRects[7] = Rect{194, 486, 424, 518};
  l.SliderRects[8] = Rect{194, 531, 424, 563};
  return l;
}

constexpr ConfigLayout kFirst = Layout(650, 640, 715);
constexpr ConfigLayout kSecond = Layout(642, 642, 716);

}  // namespace

const ConfigLayout& ConfigLayoutOf(Program program) { return program == Program::Second ? kSecond : kFirst; }

// The button at left 530 has its cells at x 2, 252 and 502.
Rect ConfigCellOf(const Rect& button, ConfigLook look) {
  // The three looks stand side by side, 250 pixels apart, on the button's own rows.
  const int32_t shift = look == ConfigLook::Normal ? -528 : look == ConfigLook::Hover ? -278 : -28;
  return Rect{button.left + shift, button.top, button.right + shift, button.bottom};
}
