/*
 * Ties the caution, warning and logo screens to their modes, so the mode table can reach each by
 * its mode.
 */
#include "screens/NoticeModes.h"

#include "engine/core/AppMode.h"
#include "engine/core/ModeTable.h"
#include "screens/CautionScreen.h"
#include "screens/LogoScreen.h"
#include "screens/WarningScreen.h"

void RegisterNoticeScreens(ModeTable& table) {
  table.RegisterScreen(ModeCaution, TheCautionScreen);
  table.RegisterScreen(ModeWarning, TheWarningScreen);
  table.RegisterScreen(ModeLogo, TheLogoScreen);
}
