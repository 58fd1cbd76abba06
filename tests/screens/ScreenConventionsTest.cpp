// The click sounds and the quit question every screen shares, in a headless program.
#include <gtest/gtest.h>

#include "engine/core/ConfigData.h"
#include "engine/core/MainWindow.h"
#include "engine/sound/SoundPlayers.h"
#include "engine/sound/StoredVolumes.h"
#include "games/GameValues.h"
#include "platform/Text.h"
#include "scenario/ClickSound.h"
#include "screens/QuitQuestion.h"
#include "tests/support/SampleGameOptions.h"
#include "tests/support/Session.h"

namespace {

using testing_support::Session;
using testing_support::SampleGameOptions;

// Calls the shared click-sound and quit-question functions inside a headless session and checks
// what they leave behind: the players in the sound channels, the stored volume, the recorded
// message boxes and the request to close the window. Both tests stop at once if their session did
// not start, because the globals they read belong to the running program. The quit test opens a
// new session for each game.
TEST(ScreenConventions, ClickPlaysOnChannelOneAtTheEffectVolumeUnlessEffectsAreOff) {
  Session session(GameValuesOf(Program::First), SampleGameOptions(Program::First));
  ASSERT_TRUE(session.Started());
  // Counted before the first click, so boxes shown during start-up do not spoil the later
  // comparison.
  const size_t boxes = session.Boxes().size();
  ConfigData->SeVolume = 70;

  PlayClickSound(kSelectSound);
  ASSERT_NE(SeChannel[1], nullptr);
  EXPECT_TRUE(SeChannel[1]->Source()->IsOpen());
  EXPECT_EQ(SeStoredVolume.load(), 70);
  EXPECT_EQ(SeChannel[0], nullptr);
  EXPECT_EQ(SeChannel[2], nullptr);
  // Kept only for its address; the next click replaces this player, so it must not be dereferenced
  // after that.
  const SeSound* select = SeChannel[1].get();

  PlayClickSound(kBackSound);  // the old player goes, a new one plays
  ASSERT_NE(SeChannel[1], nullptr);
  EXPECT_NE(SeChannel[1].get(), select);
  EXPECT_TRUE(SeChannel[1]->Source()->IsOpen());
  EXPECT_EQ(session.Boxes().size(), boxes);  // both files were found

  ConfigData->SeOff = 1;
  const SeSound* back = SeChannel[1].get();
  PlayClickSound(kSelectSound);
  EXPECT_EQ(SeChannel[1].get(), back);
}

TEST(ScreenConventions, QuitQuestionUnderEachGamesTitle) {
  struct Case {
    Program game;
    const char* title;
  };
  for (const Case& c : {Case{Program::First, "Vellmora"}, Case{Program::Second, "Orvandel"}}) {
    SCOPED_TRACE(c.title);
    Session session(GameValuesOf(c.game));
    ASSERT_TRUE(session.Started());
    // The answer must be scripted before AskQuit opens the box. Cancel comes first because Ok ends
    // the session that both answers share.
    session.Backend().ScriptBoxAnswer(platform::BoxResult::Cancel);
    EXPECT_FALSE(AskQuit(TheApp->MainWnd));
    EXPECT_FALSE(WindowDestroyRequested());
    ASSERT_FALSE(session.Boxes().empty());
    const platform::RecordedBox& box = session.Boxes().back();
    EXPECT_EQ(box.text, platform::Utf8ToSjis("終了します、よろしいですか？"));
    EXPECT_EQ(box.caption, c.title);
    EXPECT_EQ(box.buttons, platform::BoxButtons::OkCancel);
    EXPECT_EQ(box.icon, platform::BoxIcon::Question);

    session.Backend().ScriptBoxAnswer(platform::BoxResult::Ok);
    EXPECT_TRUE(AskQuit(TheApp->MainWnd));
    EXPECT_TRUE(WindowDestroyRequested());
    // AskQuit only requests the close; these frames let the program act on it.
    session.Tick(3);
    EXPECT_FALSE(session.Running());
  }
}

}  // namespace
