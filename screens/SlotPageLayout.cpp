/*
 * Holds the two slot page layouts as constants and picks one by program; a value other than Second
 * gets the first.
 */
#include "screens/SlotPageLayout.h"

namespace {

constexpr Rect kHit[kSideButtons] = {
    {565, 300, 775, 334}, {565, 335, 775, 370}, {650, 455, 775, 492}, {640, 492, 775, 529}, {715, 529, 775, 566},
};

// All five buttons are drawn 210 wide from x 565, but the last three are hit in narrower
// rectangles.
constexpr SlotPageLayout kFirst{
    {{565, 300, 775, 334}, {565, 335, 775, 370}, {565, 455, 775, 492}, {565, 492, 775, 529}, {565, 529, 775, 566}},
    {kHit[0], kHit[1], kHit[2], kHit[3], kHit[4]},
    "day_data.bmp",
    true,
    true,
};

constexpr SlotPageLayout kSecond{
    {kHit[0], kHit[1], kHit[2], kHit[3], kHit[4]},
    {kHit[0], kHit[1], kHit[2], kHit[3], kHit[4]},
    nullptr,
    false,
    false,
};

}  // namespace

const SlotPageLayout& SlotPageLayoutOf(Program program) { return program == Program::Second ? kSecond : kFirst; }
