/*
 * Assembles the complete set of values for either program and keeps the installed set for the rest
 * of the code to read. GameValuesOf builds a fresh GameValues by value, InstallGameValues copies
 * one into the shared slot behind Current and passes the engine and story parts on, and
 * TheGameValues reads that slot. Folders, content and mode registrars are not handed on here: they
 * are fetched from the slot when the global objects are made, so the installation has to come
 * before the window's Create message.
 */
#include "games/GameValues.h"

#include "games/StoryTables.h"
#include "scenario/StoryModes.h"
#include "second/SecondEndings.h"
#include "screens/BgmRoomScreen.h"
#include "screens/CgGalleryScreen.h"
#include "screens/CgSelectScreen.h"
#include "screens/ConfigScreen.h"
#include "screens/LoadScreen.h"
#include "screens/MenuDialog.h"
#include "screens/MoviePlayer.h"
#include "screens/MuseumScreen.h"
#include "screens/NoticeModes.h"
#include "screens/OmakeMenu.h"
#include "screens/SaveScreen.h"
#include "screens/SceneReplayScreen.h"
#include "screens/StaffRolls.h"
#include "screens/StaffScreen.h"
#include "screens/StartMenu.h"
#include "screens/TitleScreen.h"

namespace {
// Built on the first call, with the first program's values, so TheGameValues has something to
// answer even before an installation.
GameValues& Current() {
  static GameValues values = GameValuesOf(Program::First);
  return values;
}
}  // namespace

GameValues GameValuesOf(Program program) {
  GameValues v;
  v.Id = program;
  const bool second = program == Program::Second;
  v.Engine = second ? SecondProgramEngineValues() : FirstProgramEngineValues();
  v.Folders = second ? kSecondProgramFolders : kFirstProgramFolders;
  // Replaces the whole Story block, so it has to stay ahead of the closing line, the speaker
  // prefixes and the start menu entries, which are written into it afterwards and would otherwise
  // be lost.
  v.Story = ScenarioValuesOf(program);
  // The story's own closing line, the same in both games.
  v.Story.ClosingLine = "物語はここで幕を閉じた";
  v.Content = ContentValuesOf(program);
  v.Story.SpeakerPrefixes = SpeakerPrefixTable(program);
  v.Story.StartMenuEntries = StartMenuTable(program);
  // The registrars run in list order: the story first, then the shared screens, then the endings
  // appended below. They only run once an App exists, so nothing is registered while the values
  // are being built.
  v.ModeRegistrars = {RegisterStory, [](App& app) {
                         RegisterNoticeScreens(app.Modes);
                         RegisterMoviePlayer(app.Modes);
                         RegisterTitleScreen(app.Modes);
                         RegisterConfigScreen(app.Modes);
                         RegisterMenuDialog(app.Modes);
                         RegisterLoadScreen(app.Modes);
                         RegisterSaveScreen(app.Modes);
                         RegisterStartMenu(app.Modes);
                         RegisterOmakeMenu(app.Modes);
                         RegisterCgSelectScreen(app.Modes);
                         RegisterCgGalleryScreen(app.Modes);
                         RegisterSceneReplayScreen(app.Modes);
                         RegisterMuseumScreen(app.Modes);
                         RegisterBgmRoomScreen(app.Modes);
                         RegisterStaffScreen(app.Modes);
                       }};
  // The endings: the first program's staff rolls, the second's own screens.
  void (*const endings)(ModeTable&) = second ? RegisterSecondEndings : RegisterStaffRolls;
  // The function pointer is captured by value, as the registrar is called long after this function
  // has returned.
  v.ModeRegistrars.push_back([endings](App& app) { endings(app.Modes); });
  return v;
}

// The values are copied, so the caller's object need not outlive the call. A later installation
// overwrites the slot, and references obtained from TheGameValues then show the new values.
void InstallGameValues(const GameValues& values) {
  Current() = values;
  SetEngineValues(values.Engine);
  SetScenarioValues(values.Story);
}

const GameValues& TheGameValues() { return Current(); }
