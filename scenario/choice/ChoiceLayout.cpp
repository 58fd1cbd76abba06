#include "scenario/choice/ChoiceLayout.h"

#include <cstddef>

namespace {

constexpr ChoiceLayout kLayouts[] = {
    // The first program: bars of 534 with a pressed look; each hit area 6 wider on either
    // side and reaching 20, 10 and 0 above its bar.
    {133, 70, 90,
     {{0, 0, 534, 40}, {0, 41, 534, 81}, {0, 82, 534, 122}},
     {{127, 140, 672, 200}, {127, 240, 672, 290}, {127, 340, 672, 380}},
     389, 4, true, 100},
    // The second program: bars of 545 that are their own hit areas, no pressed look.
    {127, 40, 100,
     {{0, 0, 545, 40}, {0, 40, 545, 80}, {}},
     {{127, 140, 672, 180}, {127, 240, 672, 280}, {127, 340, 672, 380}},
     389, 9, false, 0},
};

}  // namespace

const ChoiceLayout& ChoiceLayoutOf(Program program) { return kLayouts[static_cast<size_t>(program)]; }
