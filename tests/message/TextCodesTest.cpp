// The inline codes and the ruby, met while the window types a message.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/core/ConfigData.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Keys.h"
#include "tests/message/MessageStory.h"
#include "tests/support/FixtureFiles.h"
#include "tools/bmp/BmpWriter.h"

namespace {

using namespace message_test;

constexpr int kLineY = 476;
constexpr int kLineStart = 72;

// Ids start at 1 in each story, so an entry of 2 in ReadMessages means the second text.
ScriptWriter Messages(std::initializer_list<std::string> texts) {
  ScriptWriter w;
  uint32_t id = 1;
  for (const std::string& t : texts) {
    w.SetMessageId(id++);
    w.Text(t);
  }
  w.End();
  return w;
}

// The height of the box typed at x on the first line: inked rows from its top.
int BoxHeight(const MessageStory& m, int x, int top = kLineY) {
  // Counts downward from top and gives 0 when that pixel has no ink. The black shadow below a box
  // ends the count, as it is not the ink colour.
  int h = 0;
  while (m.Inked(x, top + h)) ++h;
  return h;
}

TEST(TextCodes, HeightCodeHoldsIntoLaterMessagesUntilARubyResetsIt) {
  // The cells follow the heights: 24 wide at 0, 32 wide at 24, the ruby's base 32 wide at 56, and
  // the last character at 56 + 32 = 88.
  MessageStory m(Messages({Sjis("あ#s32#い<う<え>お"), Sjis("か#s20#"), Sjis("き")}));
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_EQ(BoxHeight(m, kLineStart), 24);
  EXPECT_EQ(BoxHeight(m, kLineStart + 24), 32) << "after the code";
  // Counted from row 4 down, a base 32 high has 28 rows left.
  EXPECT_EQ(BoxHeight(m, kLineStart + 56, kLineY + 4), 28) << "the ruby's base, still 32 high under its ruby";
  EXPECT_TRUE(m.Inked(kLineStart + 56, kLineY - 10)) << "the ruby starts at its base's left, 10 above";
  EXPECT_EQ(BoxHeight(m, kLineStart + 88), 24) << "after a ruby the font is 24 again";
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  // The second message sets height 20 after its only character, so the third is the first to be
  // drawn with it.
  EXPECT_EQ(BoxHeight(m, kLineStart), 20) << "the height lasts into the next message";
  EXPECT_EQ(TheFont->Size(), 20);
}

TEST(TextCodes, OutrageousHeightsAreCutToWhatTheFontDraws) {
  // One height lies far above the font's range and one is negative; both must end at the nearest
  // limit rather than be refused.
  MessageStory m(Messages({Sjis("#s99999#あ"), Sjis("#s-5#い")}));
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_EQ(TheFont->Size(), Font::kMaxHeight);
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_EQ(TheFont->Size(), Font::kMinHeight);
}

TEST(TextCodes, AnUnclosedCodeOrRubyIsTypedAsText) {
  // The code's mark and letter are passed over as for a letter that names no code; the
  // rest of the text is typed.
  MessageStory m(Messages({Sjis("あ#sい"), Sjis("あ#xい"), Sjis("あ<い<う")}));
  // The three texts are a height code without its closing mark, a letter that names no code, and a
  // ruby with both opening marks but no end.
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  // The mark and its letter take no room, so the next character stands in the second cell, at the
  // unchanged height of 24.
  EXPECT_EQ(BoxHeight(m, kLineStart + 24), 24);
  EXPECT_EQ(TheFont->Size(), 24);
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_EQ(BoxHeight(m, kLineStart + 24), 24) << "a letter that names no code goes with its mark";
  // The scan runs from the third cell to the screen's right edge, so nothing of the dropped code
  // was typed there.
  EXPECT_EQ(m.FirstInk(kLineY + 12, kLineStart + 48), -1);
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  // The marks are not drawn, so the three characters fill cells 0, 24 and 48, and the last one has
  // full height rather than a ruby's.
  EXPECT_EQ(BoxHeight(m, kLineStart + 48), 24) << "the ruby without its end is base text";
  EXPECT_FALSE(m.Inked(kLineStart + 24, kLineY - 10));
}

TEST(TextCodes, ALoneRubyMarkDoesNotCarryIntoTheNextMessage) {
  // The first text leaves a ruby open after one mark; the second holds a complete one over its
  // second character.
  MessageStory m(Messages({Sjis("あ<い"), Sjis("う<え<お>か")}));
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  m.Click();
  ASSERT_TRUE(m.UntilWaiting());
  // Ink on row -10 and none on row -11 fix the ruby's top exactly.
  EXPECT_TRUE(m.Inked(kLineStart + 24, kLineY - 10)) << "the ruby over its base";
  EXPECT_FALSE(m.Inked(kLineStart + 24, kLineY - 11));
  // Ruby ink would show here if the mark left over from the first message were counted together
  // with this one.
  EXPECT_FALSE(m.Inked(kLineStart, kLineY - 10)) << "the first mark only opens the base";
  EXPECT_EQ(BoxHeight(m, kLineStart + 48), 24);
  EXPECT_EQ(m.FirstInk(kLineY + 12, kLineStart + 72), -1) << "three characters on the line, no more";
}

TEST(TextCodes, SoundEffectCodePlaysOnceAndTheLoopingChannelKeepsItsName) {
  StoryOptions o;
  o.Effects = {"loop01.ogg", "se010.ogg"};
  o.Config.ReadMessages = {2};
  // The codes give a folder and a .wav ending, or no ending at all, while the file on disk is a
  // plain .ogg. Channels 3 and -1 name a file that exists, so their silence comes from the channel
  // number.
  MessageStory m(Messages({Sjis("あ#b(2)sub\\loop01.wav#い#b(3)se010#う#b(-1)se010#"), Sjis("#b(0)se010#え")}), o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_STREQ(TheApp->LoopSeName, "loop01.ogg");
  ASSERT_NE(SeChannel[2], nullptr);
  EXPECT_TRUE(SeChannel[2]->Source()->IsOpen());
  // Nothing in the first message uses channel 0, so it is empty before the second message asks for
  // it.
  EXPECT_EQ(SeChannel[0], nullptr);
  EXPECT_EQ(SeChannel[1], nullptr) << "channels outside 0 to 2 play nothing";
  EXPECT_TRUE(m.Session().Boxes().empty());
  // Ctrl is held before the click, so the read second message is raced through from its first
  // frame.
  m.Session().PressKey(platform::KeyControl);
  m.Click();
  ASSERT_TRUE(m.UntilMode(ModeTitle));
  EXPECT_EQ(SeChannel[0], nullptr) << "Ctrl on a read message leaves its effects out";
}

TEST(TextCodes, VoiceCodeHandsOverToTheVoiceStartUnlessTheMessageIsRacedThrough) {
  StoryOptions o;
  o.Voices = {"hello.ogg"};
  o.Config.ReadMessages = {2};
  // Only hello.ogg is written. The second voice has no file, so an attempt to start it could show.
  MessageStory m(Messages({Sjis("あ#v(3)vo\\hello.wav#い"), Sjis("う#v(0)again#え")}), o);
  m.Start();
  // The code interrupts typing: the mode changes in mid-message, and typing goes on once the voice
  // has been started.
  ASSERT_TRUE(m.UntilMode(ModeVoiceStart));
  // The folder is dropped and the ending replaced, so the written path vo\hello.wav becomes
  // hello.ogg.
  EXPECT_STREQ(TheScenario->TextCodeVoice, "hello.ogg");
  EXPECT_TRUE(m.Inked(kLineStart, kLineY));
  EXPECT_FALSE(m.Inked(kLineStart + 24, kLineY)) << "typing stopped at the code";
  ASSERT_TRUE(m.UntilWaiting());
  ASSERT_NE(CurrentVoice, nullptr);
  EXPECT_TRUE(CurrentVoice->Source()->IsOpen());
  EXPECT_TRUE(m.Inked(kLineStart + 24, kLineY));
  // Ctrl on the read message after it: the name is kept, no voice starts.
  m.Session().PressKey(platform::KeyControl);
  m.Click();
  // The condition runs again for each frame, so the flag catches a voice start that would be over
  // by the time the title comes.
  bool voiceStart = false;
  ASSERT_TRUE(m.Session().TickUntil([&] {
    voiceStart = voiceStart || m.Mode() == ModeVoiceStart;
    return m.Mode() == ModeTitle;
  }));
  EXPECT_FALSE(voiceStart);
  EXPECT_STREQ(TheScenario->TextCodeVoice, "again.ogg");
  EXPECT_TRUE(m.Session().Boxes().empty());
}

TEST(TextCodes, FaceAndPlacementCodesPassOverSlotsAndFacesOutOfRange) {
  // In turn: slot 10, slot -1, face -3, face 256, and a code with no face at all. Each has to be
  // passed over without ending the typing.
  MessageStory m(Messages({Sjis("あ#f(10)[1]##f(-1)[0]##f(1)[-3]##f(1)[256]##f(1)#い")}));
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_TRUE(m.Session().Boxes().empty());
  // The faces still hold their starting value, so none of the five codes stored anything.
  for (int slot = 0; slot < kCharSlots; ++slot) EXPECT_EQ(TheApp->CharFace[slot], 0);
  EXPECT_TRUE(m.Inked(kLineStart + 24, kLineY));
}

TEST(TextCodes, FaceWithoutASheetSaysSoAndTheStageWithoutABackgroundToo) {
  // The placement code lists slot, face and x for each character, parted by colons. It names four,
  // one more than can be placed.
  MessageStory m(Messages({Sjis("あ#f(1)[7]#い#p(1)[2]400:(2)[1]200:(3)[0]100:(4)[0]50#う")}));
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  // The face code first stored 7 here, and the later placement replaced it with 2.
  EXPECT_EQ(TheApp->CharFace[1], 2);
  EXPECT_EQ(TheApp->CharX[1], 400);
  EXPECT_EQ(TheApp->CharX[2], 200);
  EXPECT_EQ(TheApp->CharShown[3], 1);
  EXPECT_EQ(TheApp->CharShown[4], 0) << "a fourth character is not placed";
  std::vector<std::string> texts;
  for (const auto& box : m.Session().Boxes()) texts.push_back(box.text);
  // The order shows the path: one box from the face code, one for the absent background, then one
  // for each of the three placed characters.
  EXPECT_EQ(texts, (std::vector<std::string>{"Not FaceFrame", "Not BackUp", "Not FaceFrame", "Not FaceFrame",
                                             "Not FaceFrame"}));
  // The window and the text before the code are drawn again, white without shadow.
  EXPECT_EQ(m.Pixel(10, 470), kWindowColour);
  EXPECT_TRUE(m.Inked(kLineStart, kLineY));
  EXPECT_EQ(m.Pixel(kLineStart + 24, kLineY + 24), kWindowColour);
  EXPECT_TRUE(m.Inked(kLineStart + 48, kLineY)) << "typing goes on where it stopped";
}

// A character of 200 x 400 in one colour, its face sheet with each cell of row 0's size
// (131 x 110) in a colour of its own, the background in another.
std::vector<uint8_t> Solid(int w, int h, const std::function<uint32_t(int, int)>& colour) {
  // Pixels are added row by row from the top, and colour is asked for each position, so one helper
  // makes both plain pictures and sheets of cells.
  bmp::BmpImage image;
  image.width = w;
  image.height = h;
  image.bits = 32;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.pixels.push_back(0xFF000000u | colour(x, y));
  return bmp::EncodeBmp(image);
}
constexpr uint32_t kBackground = 0x102030, kCharacter = 0x405060;
// The face number sits in the lowest byte, so a pixel tells which cell of the sheet it came from.
uint32_t FaceColour(int face) { return 0x700000u + uint32_t(face); }

StoryOptions WithACharacter() {
  StoryOptions o;
  o.Files = [](const std::filesystem::path& folder) {
    // This line ties the character's picture to its face sheet; without it the face codes would
    // find no sheet.
    const std::string content = "[faces]\nch.bmp chf.bmp 0\n";
    testing_support::WriteFile(folder / "content.txt", std::vector<uint8_t>(content.begin(), content.end()));
    testing_support::WriteFile(folder / "bmp" / "bg.bmp", Solid(800, 600, [](int, int) { return kBackground; }));
    testing_support::WriteFile(folder / "chara" / "ch.bmp", Solid(200, 400, [](int, int) { return kCharacter; }));
    // 655 x 220 makes five columns of 131 and two rows of 110, which is ten faces. Pixel (262,
    // 110) gives 2 + 5 * 1 = 7.
    testing_support::WriteFile(folder / "chara" / "chf.bmp", Solid(655, 220, [](int x, int y) {
                                 return FaceColour(x / 131 + 5 * (y / 110));
                               }));
  };
  return o;
}

TEST(TextCodes, FaceCodeChangesTheFaceOnTheScreenAndOnTheStage) {
  // Also with no clean background to take the old face off with: the new one is drawn.
  for (bool background : {true, false}) {
    SCOPED_TRACE(background);
    ScriptWriter w;
    // Without this command no clean background is kept, and BackUp stays null.
    if (background) w.LoadImage(1, "bg.bmp");
    w.LoadCharImage(2, "ch.bmp");
    // The 400 is the character's middle: 200 wide, it starts at 300.
    w.PlaceChar(2, 0, 400, 0);
    w.Text(Sjis("あ#f(2)[7]#い"));
    w.End();
    MessageStory m(w, WithACharacter());
    m.Start();
    ASSERT_TRUE(m.UntilWaiting());
    EXPECT_TRUE(m.Session().Boxes().empty());
    EXPECT_EQ(BackUp != nullptr, background);
    EXPECT_EQ(TheApp->CharFace[2], 7);
    // Face 7: column 2, row 1 of the sheet, over the face area of row 0 of the table,
    // whose left edge is 190 from the character's (400 - 100).
    const int x = 300 + 190, y = 138;
    EXPECT_EQ(m.Pixel(x, y), FaceColour(7));
    // The far corner of the 131 x 110 cell; together with the first pixel it shows that the whole
    // face was drawn.
    EXPECT_EQ(m.Pixel(x + 130, y + 109), FaceColour(7));
    // Frame 0 holds the stage itself, so the new face is still there when the screen is drawn from
    // it again.
    EXPECT_EQ(*FrameAt(0)->GetSurface()->PixelAt(x, y) & 0xFFFFFF, FaceColour(7)) << "the stage keeps it";
    EXPECT_NE(m.Pixel(x - 1, y), FaceColour(7));
  }
}

TEST(TextCodes, PlacementCodeSetsTheStageAnewAndRedrawsTheWindowsText) {
  ScriptWriter w;
  w.LoadImage(1, "bg.bmp");
  w.LoadCharImage(2, "ch.bmp");
  w.Text(Sjis("＃ミオ"));
  // The speaker line above gives this message a name plate, which the placement code then takes
  // away.
  w.Text(Sjis("あい#p(2)[3]300#う"));
  w.End();
  MessageStory m(w, WithACharacter());
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_TRUE(m.Session().Boxes().empty());
  // The x from the code is again the character's middle, so its left edge lies at 300 - 100 = 200.
  EXPECT_EQ(TheApp->CharX[2], 300);
  EXPECT_EQ(TheApp->CharShown[2], 1);
  // The background, the character from 200 with face 3 on it, and the stage keeps it.
  EXPECT_EQ(m.Pixel(100, 300), kBackground);
  EXPECT_EQ(m.Pixel(210, 300), kCharacter);
  EXPECT_EQ(m.Pixel(200 + 190, 138), FaceColour(3));
  EXPECT_EQ(*FrameAt(0)->GetSurface()->PixelAt(210, 300) & 0xFFFFFF, kCharacter);
  EXPECT_EQ(m.Pixel(10, 470), kWindowColour);
  // The text before the code in white without shadow, typing on after it.
  EXPECT_TRUE(m.Inked(kLineStart, kLineY));
  EXPECT_EQ(m.Pixel(kLineStart + 24, kLineY + 24), kWindowColour);
  EXPECT_EQ(m.Pixel(kLineStart + 48, kLineY + 24), kWindowColour);
  // The character after the code takes the third cell, so redrawing the first two did not move the
  // pen.
  EXPECT_TRUE(m.Inked(kLineStart + 48, kLineY));
  EXPECT_EQ(m.Pixel(kLineStart + 72, kLineY + 24), 0u) << "the character after the code has its shadow";
  EXPECT_EQ(m.Pixel(2, 412), kBackground) << "the name plate goes until the next window";
}

TEST(TextCodes, SecondProgramsPlacementDrawsTheDayPlate) {
  StoryOptions o;
  o.Game = Program::Second;
  // The second program reads content2.txt and the system2 folder, so the day plate's pictures are
  // named and stored there.
  o.Files = [](const std::filesystem::path& folder) {
    const std::string content = "[dayplate]\nplate dayplate.bmp\nparts dayparts.bmp\n";
    testing_support::WriteFile(folder / "content2.txt", std::vector<uint8_t>(content.begin(), content.end()));
    auto solid = [](int w, int h, uint32_t colour) {
      bmp::BmpImage image;
      image.width = w;
      image.height = h;
      image.bits = 32;
      image.pixels.assign(size_t(w) * size_t(h), 0xFF000000u | colour);
      return bmp::EncodeBmp(image);
    };
    testing_support::WriteFile(folder / "system2" / "dayplate.bmp", solid(200, 120, 0x0A0B0C));
    // Digits 20 x 19 in the top row, labels 132 x 45 below in two columns.
    bmp::BmpImage parts;
    parts.width = 264;
    // One row of digits 19 high and three rows of labels 45 high: 154 rows.
    parts.height = 19 + 45 * 3;
    parts.bits = 24;
    // The colour tells the cell: digit 2 is 0x270, and label 3, in column 1 of row 1, is 0x20000 *
    // 3 + 7.
    for (int y = 0; y < parts.height; ++y)
      for (int x = 0; x < parts.width; ++x)
        parts.pixels.push_back(y < 19 ? 0x100 * uint32_t(x / 20) + 0x70 : 0x20000 * uint32_t(x / 132 + 2 * ((y - 19) / 45)) + 0x7);
    testing_support::WriteFile(folder / "system2" / "dayparts.bmp", bmp::EncodeBmp(parts));
  };
  ScriptWriter w(Program::Second);
  // Day 12 has two different digits, so tens and ones in the wrong places would show.
  w.SetDay(12);
  // The flag picks the label: 3 leads to the cell checked as label 3 below.
  w.SetScriptFlag(3);
  // The code names no character, yet it still sets the stage anew and so draws the plate.
  w.Text(Sjis("あ#p#い"));
  w.End();
  MessageStory m(w, o);
  m.Start();
  ASSERT_TRUE(m.UntilWaiting());
  EXPECT_EQ(m.Pixel(9, 9), 0x0A0B0Cu);
  EXPECT_EQ(m.Pixel(41, 20), 0x20000u * 3 + 0x7) << "label 3";
  // The labels and digits lie over the plate, so these pixels show the parts' colours and not the
  // plate's.
  EXPECT_EQ(m.Pixel(116, 88), 0x100u * 2 + 0x70) << "the ones";
  EXPECT_EQ(m.Pixel(96, 88), 0x100u * 1 + 0x70) << "the tens";
}

}  // namespace
