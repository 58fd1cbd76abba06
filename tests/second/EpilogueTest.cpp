// The second program's epilogue, entered by the story's set-mode command after its last
// line. Every character of the box face is a full box of its cell, each picture is one
// colour (the strip row by row, the sheet cell by cell), and each petal shows only the
// middle pixel of its cell, so one pixel tells what a place on the screen shows.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ConfigData.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Keys.h"
#include "second/CreditStrip.h"
#include "second/EpilogueScreen.h"
#include "second/RollCell.h"
#include "tests/message/MessageStory.h"
#include "tests/support/FixtureFiles.h"
#include "tools/bmp/BmpWriter.h"

namespace {

using namespace message_test;
using E = EpilogueScreen;
namespace fs = std::filesystem;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kStage = 0x305070, kFirstPicture = 0x507030, kFinalPicture = 0x703050, kMark = 0x102030;
constexpr uint32_t kPetal = 0xC03060;
constexpr int kNameRowY = 428;  // inside the name's 24 rows from y 416
constexpr int kRouteFlagsAt = 0x1BE;
const char* kVoice = "mio0001.ogg";

uint32_t StripRowColour(int row) { return 0x800000u | uint32_t(row); }
uint32_t CellColour(int i) { return 0x204000u + 0x0C0000u * uint32_t(i) + 0x11u; }
// What a blend at full strength leaves of a colour: each channel x 255 / 256.
uint32_t FullBlend(uint32_t c) {
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) out |= ((((c >> shift) & 0xFF) * 255) >> 8) << shift;
  return out;
}

// The epilogue's 54 lines: a voice (or empty) and the text, UTF-8.
using Lines = std::array<std::pair<std::string, std::string>, E::kLineCount>;
Lines PlainLines() {
  Lines lines;
  lines.fill({"", "ん"});
  return lines;
}

std::string ContentFile(const Lines& lines) {
  std::string text = "[epilogue]\n";
  for (int i = 0; i < E::kLineCount; ++i) {
    const auto& [voice, line] = lines[size_t(i)];
    text += std::to_string(i) + " " + (voice.empty() ? "-" : voice) + " " + line + "\n";
  }
  return text;
}

std::vector<uint8_t> Bmp(int32_t w, int32_t h, uint16_t bits, const std::function<uint32_t(int32_t, int32_t)>& at) {
  bmp::BmpImage image;
  image.width = w;
  image.height = h;
  image.bits = bits;
  image.pixels.resize(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image.pixels[size_t(y) * size_t(w) + size_t(x)] = at(x, y);
  return bmp::EncodeBmp(image);
}
std::vector<uint8_t> Solid(int32_t w, int32_t h, uint32_t rgb) {
  return Bmp(w, h, 24, [rgb](int32_t, int32_t) { return rgb; });
}

void WritePictures(const fs::path& folder) {
  using testing_support::WriteFile;
  const fs::path pictures = folder / "bmp2", system = folder / "system2";
  WriteFile(pictures / "stage.bmp", Solid(800, 600, kStage));
  WriteFile(pictures / "ev76a.bmp", Solid(800, 600, kFirstPicture));
  WriteFile(pictures / "ev76b.bmp", Solid(800, 600, kFinalPicture));
  WriteFile(pictures / "mask05.bmp", Bmp(800, 600, 24, [](int32_t x, int32_t) { return uint32_t(x * 255 / 799) * 0x010101u; }));
  WriteFile(system / "fin_1.bmp", Bmp(160, 84, 32, [](int32_t, int32_t) { return 0xFF000000u | kMark; }));
  static const std::vector<uint8_t> strip =
      Bmp(kCreditStripWidth, kCreditStripRows, 32, [](int32_t, int32_t y) { return 0xFF000000u | StripRowColour(y); });
  WriteFile(system / kCreditStripPicture, strip);
  static const std::vector<uint8_t> sheet = Bmp(2 * kRollCellWidth, 8 * kRollCellHeight, 24, [](int32_t x, int32_t y) {
    return CellColour((y / kRollCellHeight) * 2 + x / kRollCellWidth);
  });
  WriteFile(system / kRollSheetPicture, sheet);
  for (int set = 0; set < kPetalSets; ++set) {
    const int32_t size = PetalField::kCellSizes[set];
    WriteFile(system / PetalField::kSheetPictures[set], Bmp(8 * size, 8 * size, 32, [size](int32_t x, int32_t y) {
                return x % size == size / 2 && y % size == size / 2 ? 0xFF000000u | kPetal : kColorKeyGreen;
              }));
  }
}

struct Game {
  Lines Text = PlainLines();
  Settings Config;
  bool SkipFlag = false;
};

// The story shows its stage and last line, then enters the epilogue; after it, a click
// wait it never reaches (the title follows the epilogue).
ScriptWriter Story() {
  ScriptWriter s(Program::Second);
  s.LoadImage(0, "stage.bmp");
  s.Text(Sjis("おわり"));
  s.SetMode(ModeCredits3);
  s.WaitClick();
  s.End();
  return s;
}

std::unique_ptr<MessageStory> StartGame(const Game& g) {
  StoryOptions o;
  o.Game = Program::Second;
  o.Config = g.Config;
  o.Voices = {kVoice};
  o.Files = [g](const fs::path& folder) {
    WritePictures(folder);
    const std::string content = ContentFile(g.Text);
    testing_support::WriteFile(folder / "content2.txt", std::vector<uint8_t>(content.begin(), content.end()));
    if (g.SkipFlag) {
      std::vector<uint8_t> config = testing_support::ReadFile(folder / "save" / "Config2.dat");
      config.at(kRouteFlagsAt + E::kSkipFlag) = 1;
      testing_support::WriteFile(folder / "save" / "Config2.dat", config);
    }
  };
  return std::make_unique<MessageStory>(Story(), o);
}

E& Epi() { return *TheEpilogueScreen; }
bool In(uint8_t outer) { return TheEpilogueScreen && TheApp->AppMode == ModeCredits3 && Epi().State == outer; }
bool InPetals(uint8_t inner) { return In(E::kPetalPhase) && Epi().Inner == inner; }
bool AtLine(int line, uint8_t step) { return In(E::kText) && Epi().LineIndex == line && Epi().TextStep == step; }

// The player clicks the story's last line away; the set-mode command enters the mode and
// the next frame makes the epilogue, whose first step runs in that frame. Returns the
// time of that frame.
uint32_t PlayIntoTheEpilogue(MessageStory& m) {
  m.Start();
  EXPECT_TRUE(m.UntilWaiting());
  m.Click();
  EXPECT_TRUE(m.UntilMode(ModeCredits3, 10));
  const uint32_t built = m.Session().Now();
  m.Frame();
  EXPECT_TRUE(In(E::kText));
  return built;
}

// The lines one after another, each held its time, until the text phase stops.
bool LinesPassUntilTheTextStops(MessageStory& m) {
  testing_support::Session& s = m.Session();
  return s.TickUntil(
      [&] {
        if (In(E::kText) && Epi().TextStep == E::kAfterLine) s.SetTime(Epi().Start + E::kLineHoldMs + 1);
        return !In(E::kText);
      },
      1000);
}

// Through the text as time passes: each line's hold, the picture change and the wipe by
// their times, up to the white screen of the petal phase.
void PassTheText(MessageStory& m) {
  testing_support::Session& s = m.Session();
  ASSERT_TRUE(s.TickUntil(
      [&] {
        if (In(E::kText) && Epi().TextStep == E::kAfterLine) s.SetTime(Epi().Start + E::kLineHoldMs + 1);
        if (In(E::kPictureFade)) s.SetTime(Epi().Start + E::kPictureFadeMs);
        if (In(E::kWipe)) s.SetTime(Epi().Start + E::kWipeMs);
        return In(E::kPetalPhase);
      },
      2000));
}

// Into the credits: the petals' fade-in passed by time.
void IntoTheCredits(MessageStory& m) {
  PassTheText(m);
  testing_support::Session& s = m.Session();
  ASSERT_TRUE(s.TickUntil([] { return InPetals(E::kPetalsFadeIn); }, 3));
  s.SetTime(Epi().Start + E::kPetalsFadeInMs);
  s.Tick(1);
  ASSERT_TRUE(InPetals(E::kCredits));
}

uint32_t CreditsTime() { return uint32_t(E::kCreditsEndMs - int64_t{Epi().CreditsOffset}); }

TEST(Epilogue, EachNameComesWithItsOwnLineCentredOverTheWindowAndReachesTheScreen) {
  Game g;
  g.Text[0] = {"", "＃ミオナ"};  // 6 bytes
  g.Text[1] = {kVoice, "あいう"};
  g.Text[2] = {"", "＃ミオナツカイ"};  // 12 bytes
  g.Text[3] = {"", "かき"};
  g.Text[4] = {"", "さし"};  // no speaker before it
  auto m = StartGame(g);
  testing_support::Session& s = m->Session();
  PlayIntoTheEpilogue(*m);
  // The speaker line shows nothing of its own: its name comes with the window of line 1.
  m->Frame();
  EXPECT_EQ(Epi().LineIndex, 1);
  EXPECT_EQ(Epi().TextStep, E::kLineStart);
  EXPECT_EQ(m->FirstInk(kNameRowY), -1);
  m->Frame();
  EXPECT_TRUE(AtLine(1, E::kWindow));
  m->Frame();
  ASSERT_TRUE(AtLine(1, E::kTyping));
  EXPECT_EQ(m->FirstInk(kNameRowY), 72);
  EXPECT_TRUE(m->Inked(72 + 3 * 24 - 1, kNameRowY));
  EXPECT_FALSE(m->Inked(72 + 3 * 24, kNameRowY));
  EXPECT_EQ(s.WindowPixel(80, kNameRowY) & 0xFFFFFF, kInk) << "the name row is shown with the window";
  EXPECT_EQ(m->Pixel(400, 540), kWindowColour);
  EXPECT_EQ(m->FirstInk(480), -1) << "the window opens empty";
  // Its voice plays.
  ASSERT_NE(CurrentVoice, nullptr);
  EXPECT_FALSE(CurrentVoice->IsFinished());

  // One character a frame, each frame 100 ms, from (72, 476).
  for (int i = 0; i < 3; ++i) {
    const uint32_t before = s.Now();
    m->Frame();
    EXPECT_GE(s.Now() - before, E::kTypingSleepMs);
    EXPECT_TRUE(m->Inked(72 + 24 * i, 476) && m->Inked(72 + 24 * i + 23, 499)) << i;
    EXPECT_FALSE(m->Inked(72 + 24 * (i + 1), 480)) << i;
    EXPECT_EQ(s.WindowPixel(72 + 24 * i + 12, 488) & 0xFFFFFF, kInk);
  }
  EXPECT_TRUE(AtLine(1, E::kAfterLine));
  // The voiced line waits for its voice however long it takes.
  s.AdvanceTime(10000);
  m->Frame(3);
  EXPECT_TRUE(AtLine(1, E::kAfterLine));
  s.Audio()->Advance(44100);
  m->Frame();
  EXPECT_EQ(CurrentVoice, nullptr);
  EXPECT_EQ(Epi().LineIndex, 2);
  // A name of 12 bytes starts at x 36, both centred on x 108.
  ASSERT_TRUE(s.TickUntil([] { return AtLine(3, E::kTyping); }, 3));
  EXPECT_EQ(m->FirstInk(kNameRowY), 36);
  EXPECT_FALSE(m->Inked(36 + 6 * 24, kNameRowY));
  EXPECT_EQ(s.WindowPixel(40, kNameRowY) & 0xFFFFFF, kInk);
  EXPECT_EQ(m->FirstInk(480), -1) << "the line before has gone";
  // A line with no speaker line before it shows no name, also in the window.
  ASSERT_TRUE(s.TickUntil([] { return AtLine(3, E::kAfterLine); }, 5));
  s.SetTime(Epi().Start + E::kLineHoldMs + 1);
  ASSERT_TRUE(s.TickUntil([] { return AtLine(4, E::kTyping); }, 3));
  EXPECT_EQ(m->FirstInk(kNameRowY), -1);
  EXPECT_EQ(m->Pixel(100, kNameRowY), kStage);
  EXPECT_EQ(s.WindowPixel(100, kNameRowY) & 0xFFFFFF, kStage);
}

TEST(Epilogue, RowsHold50BytesAndACharacterThatMayNotBeginOneHangsAtItsEnd) {
  std::string row;
  for (int i = 0; i < 25; ++i) row += "あ";
  Game g;
  g.Text[0] = {"", row + "。い"};
  g.Text[1] = {"", row + "い"};
  g.Text[2] = {"", "あ＄い"};
  g.Text[3] = {"", row + row + "ああああ"};  // 108 bytes: three rows
  auto m = StartGame(g);
  testing_support::Session& s = m->Session();
  PlayIntoTheEpilogue(*m);
  struct Case {
    int line;
    int typingFrames;
    std::vector<std::pair<int, int>> inked, blank;  // the top-left pixel of a cell
  };
  const Case cases[] = {
      // "。" drawn after the 25th at x 672, past the row's end; "い" opens the next row.
      {0, 26, {{72, 476}, {648, 476}, {672, 476}, {72, 512}}, {{696, 476}, {96, 512}}},
      {1, 26, {{648, 476}, {72, 512}}, {{672, 476}, {96, 512}}},
      {2, 2, {{72, 476}, {72, 512}}, {{96, 476}, {96, 512}}},
      {3, 54, {{648, 476}, {648, 512}, {72, 548}, {144, 548}}, {{672, 476}, {672, 512}, {168, 548}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(s.TickUntil([&] { return AtLine(c.line, E::kTyping); }, 5));
    int frames = 0;
    while (AtLine(c.line, E::kTyping) && frames < 100) {
      m->Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.typingFrames);
    for (auto [x, y] : c.inked) EXPECT_TRUE(m->Inked(x, y) && m->Inked(x + 23, y + 23)) << x << "," << y;
    for (auto [x, y] : c.blank) EXPECT_EQ(m->Pixel(x + 1, y + 1), kWindowColour) << x << "," << y;
    s.SetTime(Epi().Start + E::kLineHoldMs + 1);
  }
}

TEST(Epilogue, WithVoicesOffEveryLineEnds2500MsAfterItsText) {
  Game g;
  g.Config.VoiceOff = 1;
  g.Text[1] = {kVoice, "あい"};
  auto m = StartGame(g);
  testing_support::Session& s = m->Session();
  PlayIntoTheEpilogue(*m);
  for (int line : {0, 1, 2}) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(s.TickUntil([&] { return AtLine(line, E::kAfterLine); }, 10));
    EXPECT_EQ(CurrentVoice, nullptr);
    const uint32_t done = Epi().Start;
    s.SetTime(done + E::kLineHoldMs);
    m->Frame();
    EXPECT_TRUE(AtLine(line, E::kAfterLine)) << "2500 ms are not yet past";
    s.SetTime(done + E::kLineHoldMs + 1);
    m->Frame();
    EXPECT_EQ(Epi().LineIndex, line + 1);
  }
}

TEST(Epilogue, ThePictureChangesAfterLine37AndTheLastLineEndsInAWipeToWhite) {
  auto m = StartGame(Game());
  testing_support::Session& s = m->Session();
  PlayIntoTheEpilogue(*m);
  ASSERT_TRUE(LinesPassUntilTheTextStops(*m));
  // Line 37 is done: the window fades away with the stage into the new picture.
  ASSERT_TRUE(In(E::kPictureFade));
  EXPECT_EQ(Epi().LineIndex, E::kPictureChangeLine);
  const uint32_t start = Epi().Start;
  s.SetTime(start + E::kPictureFadeMs / 2);
  m->Frame();
  EXPECT_NE(m->Pixel(400, 540), kWindowColour);
  EXPECT_NE(m->Pixel(400, 540), kFirstPicture);
  s.SetTime(start + E::kPictureFadeMs);
  m->Frame();
  EXPECT_TRUE(AtLine(38, E::kLineStart));
  EXPECT_EQ(m->Pixel(400, 300), kFirstPicture);
  EXPECT_EQ(*FrameAt(0)->GetSurface()->PixelAt(400, 540) & 0xFFFFFF, kFirstPicture) << "the stage of later lines";
  ASSERT_TRUE(s.TickUntil([] { return AtLine(38, E::kTyping); }, 3));
  EXPECT_EQ(m->Pixel(100, kNameRowY), kFirstPicture);
  EXPECT_EQ(m->Pixel(400, 560), kWindowColour);

  // After the last line the window goes and the picture is wiped to white through the mask.
  ASSERT_TRUE(LinesPassUntilTheTextStops(*m));
  ASSERT_TRUE(In(E::kWipe));
  EXPECT_EQ(Epi().LineIndex, E::kLineCount);
  EXPECT_EQ(m->Pixel(400, 560), kFirstPicture);
  EXPECT_NE(RuleImage, nullptr);
  const uint32_t wipe = Epi().Start;
  s.SetTime(wipe + E::kWipeMs / 2);
  m->Frame();
  // The mask is light at the right: the white comes in from there.
  EXPECT_EQ(m->Pixel(5, 300), kFirstPicture);
  EXPECT_NE(m->Pixel(795, 300), kFirstPicture);
  EXPECT_GE(m->Pixel(795, 300) & 0xFF, 0xF0u);
  s.SetTime(wipe + E::kWipeMs);
  m->Frame();
  EXPECT_TRUE(In(E::kPetalPhase));
  for (auto [x, y] : {std::pair{5, 5}, {400, 300}, {795, 590}}) EXPECT_EQ(m->Pixel(x, y), kWhite);
}

// Frames about `step` ms apart up to the time t, the last one at t exactly.
void AdvanceTo(MessageStory& m, uint32_t t, uint32_t step = 50) {
  testing_support::Session& s = m.Session();
  while (s.Now() + step < t && TheApp->AppMode == ModeCredits3) {
    s.SetTime(s.Now() + step);
    m.Frame();
  }
  s.SetTime(t);
  m.Frame();
}

TEST(Epilogue, PetalsThenTheCreditStripUpToItsFixedTimeThenTheFinalPictureAndTheTitle) {
  auto m = StartGame(Game());
  testing_support::Session& s = m->Session();
  const uint32_t built = PlayIntoTheEpilogue(*m);
  EXPECT_EQ(Epi().Epoch, built + E::kEpochDelayMs);
  PassTheText(*m);
  ASSERT_TRUE(s.TickUntil([] { return InPetals(E::kPetalsFadeIn); }, 3));
  // The petals come in over white.
  s.SetTime(Epi().Start + E::kPetalsFadeInMs / 2);
  m->Frame();
  int petals = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) petals += m->Pixel(x, y) != kWhite && m->Pixel(x, y) != 0xFEFEFE;
  EXPECT_GT(petals, 20);
  s.SetTime(Epi().Start + E::kPetalsFadeInMs);
  const uint32_t credits = s.Now();
  m->Frame();
  ASSERT_TRUE(InPetals(E::kCredits));
  EXPECT_EQ(Epi().CreditsOffset, credits - Epi().Epoch);
  const uint32_t d = CreditsTime();

  // The strip: rows by position p = elapsed x 3080 / D, over white, its end scrolling off.
  const uint32_t start = Epi().Start;
  auto at = [&](int p) { return start + uint32_t((uint64_t(p) * d + kCreditStripSteps - 1) / kCreditStripSteps); };
  auto row = [&](int y) {
    const uint32_t c = m->Pixel(kCreditStripX + 4, y);
    return c == kWhite ? -2 : (c & 0xFFF000u) == 0x800000u ? int(c & 0xFFF) : -1;
  };
  struct Case {
    int p;
    std::vector<std::pair<int, int>> rows;  // screen row, strip row (-2 white)
  };
  for (const Case& c : {Case{599, {{0, -2}, {1, 0}, {599, 598}}}, Case{600, {{0, 0}, {599, 599}}},
                        Case{2480, {{0, 1880}, {599, 2479}}}, Case{2900, {{0, 2300}, {179, 2479}, {180, -2}}}}) {
    SCOPED_TRACE(c.p);
    AdvanceTo(*m, at(c.p));
    for (auto [y, r] : c.rows) EXPECT_EQ(row(y), r) << y;
  }
  // The credits end at their fixed time, 389,412 ms after the epilogue's first frame,
  // give or take the frames by which the pictures' turns began late.
  const uint32_t end = built + E::kEpochDelayMs + uint32_t(E::kCreditsEndMs);
  AdvanceTo(*m, end - 1);
  EXPECT_TRUE(InPetals(E::kCredits));
  EXPECT_EQ(row(0), 2479) << "its last row is leaving";
  EXPECT_EQ(row(1), -2);
  EXPECT_TRUE(s.TickUntil(
      [&] {
        s.AdvanceTime(49);
        return !InPetals(E::kCredits);
      },
      E::kCreditPictures + 1));
  ASSERT_TRUE(InPetals(E::kPetalsFadeOut));
  EXPECT_EQ(Epi().PictureIndex, E::kCreditPictures);

  // The petals fade out; then the final picture with its mark comes in from white.
  s.SetTime(Epi().Start + E::kPetalsFadeOutMs);
  m->Frame();
  ASSERT_TRUE(InPetals(E::kShowFinal));
  EXPECT_EQ(*FrameAt(1)->GetSurface()->PixelAt(700, 530) & 0xFFFFFF, kMark);
  s.SetTime(Epi().Start + E::kFinalFadeMs / 2);
  m->Frame();
  EXPECT_NE(m->Pixel(400, 300), kWhite);
  EXPECT_NE(m->Pixel(400, 300), kFinalPicture);
  s.SetTime(Epi().Start + E::kFinalFadeMs);
  m->Frame();
  ASSERT_TRUE(InPetals(E::kHoldFinal));
  EXPECT_EQ(m->Pixel(400, 300), kFinalPicture);
  EXPECT_EQ(m->Pixel(626, 494), kMark);
  EXPECT_EQ(m->Pixel(785, 577), kMark);
  EXPECT_EQ(m->Pixel(625, 494), kFinalPicture);
  // It stays 10 s.
  const uint32_t held = Epi().Start;
  s.SetTime(held + E::kFinalHoldMs);
  m->Frame();
  EXPECT_TRUE(InPetals(E::kHoldFinal));
  s.SetTime(held + E::kFinalHoldMs + 1);
  m->Frame();
  ASSERT_TRUE(InPetals(E::kFadeToWhite));
  s.SetTime(Epi().Start + E::kWhiteFadeMs);
  m->Frame();
  ASSERT_TRUE(InPetals(E::kHoldWhite));
  EXPECT_EQ(m->Pixel(400, 300), kWhite);
  s.SetTime(Epi().Start + E::kWhiteHoldMs - 1);
  m->Frame();
  EXPECT_TRUE(InPetals(E::kHoldWhite));
  s.SetTime(Epi().Start + E::kWhiteHoldMs);
  m->Frame();
  ASSERT_TRUE(InPetals(E::kFinish));
  ImageHandle* stage = FrameAt(0);
  m->Frame();
  EXPECT_EQ(TheApp->AppMode, ModeTitle);
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
  EXPECT_EQ(FrameAt(0), stage);
  EXPECT_EQ(m->Pixel(400, 300), kWhite);
}

TEST(Epilogue, SixteenPicturesTurnInAndOutLikeCardsOverTheCredits) {
  auto m = StartGame(Game());
  testing_support::Session& s = m->Session();
  PlayIntoTheEpilogue(*m);
  IntoTheCredits(*m);
  // Each takes D / 16: at the middle of its turn it stands whole, 320 x 240 centred on
  // x 192 from y 170; a quarter later it is narrower and paler.
  const uint32_t turn = CreditsTime() / 8;
  for (int k = 0; k < E::kCreditPictures; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(Epi().PictureIndex, k);
    s.SetTime(Epi().PictureStart + (turn + 3) / 4);
    m->Frame();
    EXPECT_EQ(m->Pixel(192, 290), FullBlend(CellColour(k)));
    EXPECT_EQ(m->Pixel(33, 171), FullBlend(CellColour(k)));
    EXPECT_EQ(m->Pixel(351, 409), FullBlend(CellColour(k)));
    EXPECT_EQ(m->Pixel(30, 290), kWhite);
    EXPECT_EQ(m->Pixel(353, 290), kWhite);
    EXPECT_EQ(m->Pixel(192, 168), kWhite);
    EXPECT_EQ(m->Pixel(192, 411), kWhite);
    s.SetTime(Epi().PictureStart + (3 * turn + 7) / 8);
    m->Frame();
    EXPECT_EQ(m->Pixel(70, 290), kWhite);
    EXPECT_NE(m->Pixel(192, 290), kWhite);
    EXPECT_NE(m->Pixel(192, 290), FullBlend(CellColour(k)));
    s.SetTime(Epi().PictureStart + (turn + 1) / 2);
    m->Frame();
  }
  EXPECT_EQ(Epi().PictureIndex, E::kCreditPictures);
  EXPECT_TRUE(InPetals(E::kCredits)) << "the strip still runs";
}

TEST(Epilogue, AClickEndsTheFinalPicturesHold) {
  auto m = StartGame(Game());
  testing_support::Session& s = m->Session();
  PlayIntoTheEpilogue(*m);
  IntoTheCredits(*m);
  ASSERT_TRUE(s.TickUntil(
      [&] {
        if (InPetals(E::kCredits)) s.AdvanceTime(20000);
        if (InPetals(E::kPetalsFadeOut)) s.SetTime(Epi().Start + E::kPetalsFadeOutMs);
        if (InPetals(E::kShowFinal)) s.SetTime(Epi().Start + E::kFinalFadeMs);
        return InPetals(E::kHoldFinal);
      },
      100));
  m->Frame(5);
  EXPECT_TRUE(InPetals(E::kHoldFinal));
  m->Click();
  EXPECT_TRUE(InPetals(E::kFadeToWhite));
  EXPECT_EQ(TheMouse->Left, 0);
}

TEST(Epilogue, CreditsWithNoTimeLeftEndAtOnce) {
  // However late the credits begin (the machine was suspended during the text), they end.
  struct Case {
    int64_t d;
    bool atOnce;
  };
  for (const Case& c : {Case{-60000, true}, Case{0, true}, Case{7, true}, Case{8, false}}) {
    SCOPED_TRACE(c.d);
    auto m = StartGame(Game());
    testing_support::Session& s = m->Session();
    PlayIntoTheEpilogue(*m);
    PassTheText(*m);
    ASSERT_TRUE(s.TickUntil([] { return InPetals(E::kPetalsFadeIn); }, 3));
    s.SetTime(uint32_t(int64_t{Epi().Epoch} + E::kCreditsEndMs - c.d));
    m->Frame();
    ASSERT_TRUE(InPetals(E::kCredits));
    EXPECT_EQ(int64_t(E::kCreditsEndMs) - int64_t{Epi().CreditsOffset}, c.d);
    const uint32_t now = s.Now();
    m->Frame();
    if (c.atOnce) {
      EXPECT_TRUE(InPetals(E::kPetalsFadeOut));
      EXPECT_EQ(Epi().Start, now);
    } else {
      EXPECT_TRUE(s.TickUntil([] { return InPetals(E::kPetalsFadeOut); }, 40));
      EXPECT_EQ(Epi().PictureIndex, E::kCreditPictures);
    }
    // And the epilogue goes on to the title.
    ASSERT_TRUE(s.TickUntil(
        [&] {
          s.AdvanceTime(1000);
          return TheApp->AppMode == ModeTitle;
        },
        200));
  }
}

TEST(Epilogue, OnlyWithTheRouteFlagTheRightButtonOrCtrlJumpToTheEnd) {
  Game g;
  g.Text[0] = {kVoice, "あいうえお"};
  for (bool flag : {false, true}) {
    for (uint32_t key : {platform::KeyRButton, platform::KeyControl}) {
      SCOPED_TRACE(testing::Message() << (flag ? "flag " : "no flag ") << key);
      g.SkipFlag = flag;
      auto m = StartGame(g);
      testing_support::Session& s = m->Session();
      PlayIntoTheEpilogue(*m);
      ASSERT_TRUE(s.TickUntil([] { return AtLine(0, E::kTyping); }, 3));
      m->Frame();
      ImageHandle* stage = FrameAt(0);
      if (key == platform::KeyRButton)
        s.Backend().MouseDown(20, 20, key);
      else
        s.PressKey(key);
      m->Frame();
      if (!flag) {
        // The typing goes on as before, and the input stays the player's.
        EXPECT_TRUE(AtLine(0, E::kTyping));
        EXPECT_TRUE(m->Inked(96, 476));
        EXPECT_TRUE(key == platform::KeyRButton ? TheMouse->Right : TheMouse->Ctrl);
        m->Frame(4);
        EXPECT_TRUE(AtLine(0, E::kAfterLine));
        continue;
      }
      // The end in the same frame: white, the epilogue's pictures gone, the title next;
      // the voice goes on.
      EXPECT_EQ(TheApp->AppMode, ModeTitle);
      EXPECT_EQ(TheMouse->Right, 0);
      EXPECT_EQ(TheMouse->Ctrl, 0);
      EXPECT_EQ(m->Pixel(400, 540), kWhite);
      EXPECT_EQ(s.WindowPixel(400, 540) & 0xFFFFFF, kWhite);
      for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
      EXPECT_EQ(FrameAt(0), stage);
      ASSERT_NE(CurrentVoice, nullptr);
      EXPECT_FALSE(CurrentVoice->IsFinished());
    }
  }
}

}  // namespace
