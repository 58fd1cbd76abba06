// The sample game's story run headless from its first script, as the title's new game
// starts it, with the message window and the waits stood in for by steps that go back to
// the script as a click and the waits' ends would: the harbour scene stands on the stage
// with its two characters, its music reaches the sound device, the voiced line plays at its
// speaker's volume, and the second script shows the CG of the seen table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "scenario/content/FaceRectTable.h"
#include "scenario/stage/CgSeen.h"
#include "tests/support/SampleGameOptions.h"
#include "tools/sample/SampleLook.h"
#include "tools/sample/SampleStage.h"

namespace {

// A picture of the game folder as the program reads it, from a data folder of its own.
std::unique_ptr<ImageHandle> Load(Program program, uint32_t kind, const char* name) {
  const std::string path = GameValuesOf(program).Folders[size_t(__builtin_ctz(kind))] + std::string(name);
  std::unique_ptr<ImageHandle> picture;
  EXPECT_EQ(LoadPicture(picture, path.c_str()), 0) << path;
  return picture;
}

uint32_t PixelOf(ImageHandle* picture, int32_t x, int32_t y) {
  const uint32_t* p = picture && picture->GetSurface() ? picture->GetSurface()->PixelAt(x, y) : nullptr;
  return p ? *p : 0xDEADBEEF;
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

TEST(SampleScene, TheHarbourSceneStandsWithItsCharactersMusicAndVoice) {
  for (Program program : {Program::First, Program::Second}) {
    SCOPED_TRACE(int(program));
    int messages = 0;
    testing_support::SessionOptions options = testing_support::SampleGameOptions(program);
    options.FrameCost = 16;  // frames take time, so the stage's transitions end
    options.RegisterModes = [&](ModeTable& table) {
      table.RegisterStory(ModeMessage, [&] {
        ++messages;
        TheApp->AppMode = ModeScript;
      });
      table.RegisterStory(ModeWait, [] { TheApp->AppMode = ModeScript; });
      table.RegisterStory(ModeWaitClick, [] { TheApp->AppMode = ModeScript; });
    };
    testing_support::Session session(GameValuesOf(program), options);
    ASSERT_TRUE(session.Started());
    TheScenario->LoadScript("start.s");
    TheApp->AppMode = ModeScript;
    ASSERT_TRUE(session.TickUntil([&] { return messages == 1; }, 2000));  // after the opening movie

    // The stage, on show after its transition (on the screen too, the window stood in
    // for): the harbour with both characters drawn by their centres.
    const auto harbour = Load(program, kFolderPictures, kHarbourPicture);
    EXPECT_EQ(PixelOf(FrameAt(0), 10, 10), PixelOf(harbour.get(), 10, 10));
    EXPECT_EQ(PixelOf(BackUp.get(), 400, 300), PixelOf(harbour.get(), 400, 300));
    const int16_t centres[] = {kFirstCharacterX, kSecondCharacterX};
    for (int i = 0; i < 2; ++i) {
      const SampleCharacter& who = kSampleCharacters[i];
      const auto picture = Load(program, kFolderCharacters, who.Picture);
      const int32_t left = centres[i] - who.Width / 2;
      EXPECT_EQ(TheApp->CharX[2 + i], centres[i]);
      EXPECT_EQ(TheApp->CharShown[2 + i], 1);
      // The dress, opaque, lies where the picture puts it; the face lies on the head.
      const FaceRect& face = FaceRectTable[size_t(who.FaceRow)];
      const int32_t cx = face.x + face.w / 2;
      for (auto [x, y] : {std::pair{cx, 560}, {cx, face.y + face.h / 2}}) {
        ASSERT_EQ(PixelOf(picture.get(), x, y) >> 24, 255u) << x << "," << y;
        EXPECT_EQ(PixelOf(FrameAt(0), left + x, y), PixelOf(picture.get(), x, y) & 0xFFFFFF) << i;
        EXPECT_EQ(session.BackBufferPixel(left + x, y) & 0xFFFFFF, PixelOf(picture.get(), x, y) & 0xFFFFFF) << i;
      }
      EXPECT_NE(FaceFrame[size_t(2 + i)], nullptr);
    }
    EXPECT_EQ(session.BackBufferPixel(10, 10) & 0xFFFFFF, PixelOf(harbour.get(), 10, 10) & 0xFFFFFF);
    // The second character shows the face its placement asked for (1, smiling), a cell of
    // its sheet: its cheek differs from the calm face its picture carries.
    EXPECT_EQ(TheApp->CharFace[3], 1);
    const SampleCharacter& second = kSampleCharacters[1];
    const FaceRect& area = FaceRectTable[size_t(second.FaceRow)];
    const auto sheet = Load(program, kFolderCharacters, second.Sheet);
    const auto calm = Load(program, kFolderCharacters, second.Picture);
    const int32_t cheekX = area.w / 2 + int32_t(0.6 * 0.56 * std::min(area.w, area.h));
    const int32_t cheekY = area.h / 2 + int32_t(0.3 * 0.56 * std::min(area.w, area.h));
    const uint32_t smiling = PixelOf(sheet.get(), area.w + cheekX, cheekY);
    ASSERT_EQ(smiling >> 24, 255u);
    EXPECT_NE(smiling & 0xFFFFFF, PixelOf(calm.get(), area.x + cheekX, area.y + cheekY) & 0xFFFFFF);
    const int32_t secondLeft = kSecondCharacterX - second.Width / 2;
    EXPECT_EQ(session.BackBufferPixel(secondLeft + area.x + cheekX, area.y + cheekY) & 0xFFFFFF, smiling & 0xFFFFFF);

    // The music plays and its samples reach the device; the waves loop on channel 2.
    ASSERT_NE(CurrentBgm, nullptr);
    EXPECT_TRUE(CurrentBgm->Buffer()->IsPlaying());
    EXPECT_EQ(TheScenario->PlayingBgm, kHarbourMusic);
    EXPECT_STREQ(TheApp->LoopSeName, kWavesSound);
    ASSERT_NE(SeChannel[2], nullptr);
    EXPECT_TRUE(SeChannel[2]->Buffer()->IsPlaying());
    platform::ManualAudioDevice* audio = session.Audio();
    ASSERT_NE(audio, nullptr);
    audio->ClearCaptured();
    audio->Advance(8192);
    EXPECT_GT(Peak(audio->Captured()), 2000);

    // The voiced line plays at its speaker's volume (the first prefix).
    ASSERT_TRUE(session.TickUntil([&] { return messages == 3; }, 100));
    ASSERT_NE(CurrentVoice, nullptr);
    int32_t volume = 1;
    ASSERT_TRUE(CurrentVoice->Buffer()->GetVolume(&volume));
    EXPECT_EQ(volume, OggSound::PercentToVolume(ConfigData->VoiceVolumes[0]));
    EXPECT_TRUE(CurrentVoice->Buffer()->IsPlaying());

    // The second script: the CG is marked seen, its music fades in; then the story goes
    // on to its choice.
    ASSERT_TRUE(session.TickUntil([] { return std::strcmp(TheApp->ScriptName, "choice.s") == 0; }, 400));
    EXPECT_EQ(ConfigData->CgSeenFlag(uint32_t(CgSeenFlagIndex(0, 0, 0))), 1);
    EXPECT_STREQ(TheApp->FrameNames[1], kSunriseCg);
    EXPECT_NE(TheScenario->StageTint, 0u);
    EXPECT_STREQ(TheApp->BgmName, kMemoryMusic);
    EXPECT_EQ(messages, 16);  // every text command, speaker lines included
    EXPECT_TRUE(session.Boxes().empty());
  }
}

}  // namespace
