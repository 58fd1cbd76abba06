/*
 * Two constant layout tables and the lookup between them; a program value other than Second gets
 * the first table.
 */
#include "screens/OmakeMenuLayout.h"

#include "engine/core/AppMode.h"

namespace {

constexpr Rect kBack{718, 538, 770, 562};

constexpr OmakeMenuLayout kFirst{
    4,
    {{200, 178, 600, 250}, {200, 275, 600, 347}, {200, 372, 600, 444}, kBack},
    {ModeCgSelect, ModeBgmRoom, ModeSceneReplay, ModeTitle},
    true,
};

// The fourth rectangle and mode only fill the arrays; a ButtonCount of 3 leaves them out.
constexpr OmakeMenuLayout kSecond{
    3,
    {{200, 214, 600, 286}, {200, 311, 600, 383}, kBack, {}},
    {ModeCgGallery, ModeBgmRoom, ModeTitle, ModeTitle},
    false,
};

}  // namespace

const OmakeMenuLayout& OmakeMenuLayoutOf(Program program) { return program == Program::Second ? kSecond : kFirst; }
