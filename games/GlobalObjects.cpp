/*
 * Builds and frees the global objects of one session, driven by the values installed beforehand.
 * Creation follows the dependencies: folders before the files read from them, App before the
 * registrars that fill its mode table, content before the story object, and the configuration
 * before the story setting taken from it. Teardown starts with App, while the font, pictures,
 * content and sound device its screens may use still exist, and ends with the sound device.
 */
#include "games/GlobalObjects.h"

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "games/WndProc.h"
#include "scenario/Scenario.h"
#include "scenario/content/LoadGameContent.h"
#include "scenario/save/SaveRecord.h"

void CreateGlobalObjects(WindowHandle window) {
  TheDisplayMode = std::make_unique<DisplayMode>();
  CreatePictureSlots();
  // Takes the folder names from the installed values, so InstallGameValues must have run for the
  // right program by now.
  TheDataFolders = std::make_unique<DataFolders>(TheGameValues().Folders);
  TheDataFolders->ResolveAll();
  TheApp = std::make_unique<App>(window, AppInstance);
  // Each registrar gets the App just made, in the order GameValuesOf listed them; the modes are
  // thus in place before the story object is created.
  for (const auto& registrar : TheGameValues().ModeRegistrars) registrar(*TheApp);
  TheMouse = std::make_unique<Mouse>();
  TheKeyboard = std::make_unique<Keyboard>();
  LoadGameContent(TheGameValues().Content);
  TheScenario = std::make_unique<Scenario>(window);
  TheFont = std::make_unique<Font>();
  TheFont->CreateFont(24, false);
  InitDirectSound(window.Id);
  // The channels are globals that outlast a session, so each start empties them.
  for (auto& channel : SeChannel) channel.reset();
  LoadConfig();
  // Needs both the story object and the loaded configuration, which is why it comes last.
  TheScenario->SkipEffects = ConfigData->EffectSkip;
}

void DestroyGlobalObjects() {
  TheApp.reset();  // the story object and every screen go with it
  // The players go before the device is released at the end.
  DeleteAllSounds();
  TheDisplayMode.reset();
  TheFont.reset();
  TheMouse.reset();
  TheKeyboard.reset();
  TheDataFolders.reset();
  ClearBaseDir();  // a later start in another folder reads its own
  DestroyPictureSlots();
  FreeGameContent();
  FreeConfig();
  FreeSaveRecords();
  ReleaseSoundDevice();
}
