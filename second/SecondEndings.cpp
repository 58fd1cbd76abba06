/*
 * Enters the three ending screens in the mode table, each credits mode paired with the global that
 * holds its screen.
 */
#include "second/SecondEndings.h"

#include "engine/core/AppMode.h"
#include "engine/core/ModeTable.h"
#include "second/EndRollScreen.h"
#include "second/EpilogueScreen.h"
#include "second/StaffPictureRoll.h"

void RegisterSecondEndings(ModeTable& table) {
  table.RegisterScreen(ModeCredits1, TheStaffPictureRoll);
  table.RegisterScreen(ModeCredits2, TheEndRollScreen);
  table.RegisterScreen(ModeCredits3, TheEpilogueScreen);
}
