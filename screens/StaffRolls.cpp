/*
 * Holds the three staff roll screens as globals and registers each in the mode table under its own
 * credits mode.
 */
#include "screens/StaffRolls.h"

#include "engine/core/AppMode.h"
#include "engine/core/ModeTable.h"

std::unique_ptr<StuffRoll1> TheStuffRoll1;
std::unique_ptr<StuffRoll2> TheStuffRoll2;
std::unique_ptr<StuffRoll3> TheStuffRoll3;

void RegisterStaffRolls(ModeTable& table) {
  table.RegisterScreen(ModeCredits1, TheStuffRoll1);
  table.RegisterScreen(ModeCredits2, TheStuffRoll2);
  table.RegisterScreen(ModeCredits3, TheStuffRoll3);
}
