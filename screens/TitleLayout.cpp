/*
 * Holds the two constant title layouts and picks one by program; any program but Second gets the
 * first. The values are given by position, so their order has to follow the fields of TitleLayout.
 */
#include "screens/TitleLayout.h"

namespace {

constexpr TitleLayout kFirst{
    {{315, 300, 480, 345}, {315, 345, 480, 384}, {315, 384, 480, 426}, {315, 426, 480, 465}, {315, 465, 480, 510}},
    {0, 45, 84, 126, 165},
    165,
    0,
    {0, 0, 165, 210},
    {315, 300, 480, 510},
    false,
    110,
    25,
    39,
    500,
    nullptr,
    -1,
};

// The keys put the cursor for new game at its centre 717, 456 plus 16, 0: 733, 456.
constexpr TitleLayout kSecond{
    {{670, 444, 764, 468}, {670, 469, 764, 493}, {670, 494, 764, 518}, {670, 519, 764, 543}, {670, 544, 764, 568}},
    {0, 25, 50, 75, 100},
    94,
    25,  // one row taller than the items
    {0, 0, 94, 125},
    {670, 444, 764, 569},
    true,
    16,
    0,
    44,
    750,
    "mask06.bmp",
    20,
};

}  // namespace

const TitleLayout& TitleLayoutOf(Program program) { return program == Program::Second ? kSecond : kFirst; }
