#include "tools/sample/SampleRolls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/AppMode.h"
#include "engine/font/Font.h"
#include "second/CreditStrip.h"
#include "second/EndRollScreen.h"
#include "second/RollCell.h"
#include "second/StaffPictureRoll.h"
#include "screens/StaffRolls.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleEpilogue.h"
#include "tools/sample/SampleSounds.h"
#include "tools/script/ScriptWriter.h"

namespace {

// The sample's staff, one role and one name a line; a role runs over the lines after it
// that repeat it.
struct Credit {
  const char* Role;
  const char* Name;
};
constexpr Credit kCredits[] = {
    {"原作・シナリオ", "潮見 遥"},
    {"シナリオ協力", "浦部 あかり"},
    {"キャラクターデザイン", "灯野 ミナト"},
    {"原画", "灯野 ミナト"},
    {"原画", "早瀬 つばめ"},
    {"背景美術", "霧島 港"},
    {"背景美術", "波多 凪"},
    {"彩色", "浜崎 しおり"},
    {"彩色", "白砂 唯"},
    {"彩色", "岬 かなで"},
    {"音楽", "汐崎 律"},
    {"効果音", "沖田 響"},
    {"ミオ役", "青海 るり"},
    {"カイ役", "真砂 旭"},
    {"演出", "舟木 透"},
    {"ムービー", "帆村 いづみ"},
    {"スクリプト", "舟木 透"},
    {"プログラム", "オストレル工房"},
    {"テスト", "灯台守の会"},
    {"パッケージデザイン", "朝凪 ひより"},
    {"ウェブ", "港 まどか"},
    {"広報", "鴎 さやか"},
    {"制作進行", "入江 湊"},
    {"プロデューサー", "汐入 航"},
    {"スペシャルサンクス", "港町のみなさん"},
    {"スペシャルサンクス", "そして、遊んでくれたあなた"},
    {"制作", "オストレル工房"},
};
constexpr int kCreditCount = sizeof kCredits / sizeof kCredits[0];
static_assert(kCreditCount == StaffPictureRoll::kPictureCount - 2, "one staff picture for each line");

constexpr const char* kTitles[] = {"Vellmora Zeq", "Orvandel"};
const char* TitleOf(Program program) { return kTitles[static_cast<size_t>(program)]; }

// Every pixel moved onto the nearest of `levels` steps from bg to fg, so that the picture
// keeps within the colours of a small palette.
void TwoTone(Canvas& c, uint32_t bg, uint32_t fg, int levels) {
  const int br = int(bg >> 16 & 0xFF), bgG = int(bg >> 8 & 0xFF), bb = int(bg & 0xFF);
  const int dr = int(fg >> 16 & 0xFF) - br, dg = int(fg >> 8 & 0xFF) - bgG, db = int(fg & 0xFF) - bb;
  const int64_t span = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
  std::vector<uint32_t> steps(static_cast<size_t>(levels));
  for (int k = 0; k < levels; ++k) steps[size_t(k)] = MixRgb(bg, fg, double(k) / (levels - 1));
  Surface& pixels = c.Pixels();
  for (int32_t y = 0; y < c.Height(); ++y) {
    uint32_t* row = pixels.Row(y);
    for (int32_t x = 0; x < c.Width(); ++x) {
      const uint32_t p = row[x];
      const int64_t dot =
          int64_t(int(p >> 16 & 0xFF) - br) * dr + int64_t(int(p >> 8 & 0xFF) - bgG) * dg + int64_t(int(p & 0xFF) - bb) * db;
      const int64_t k = span ? std::clamp<int64_t>((dot * (levels - 1) * 2 + span) / (2 * span), 0, levels - 1) : 0;
      row[x] = steps[size_t(k)];
    }
  }
}

// The credits as a column of text from `top` to `bottom`: each role once, its names below
// it, the roles spread evenly over the height.
void DrawCreditColumn(Canvas& c, Font& font, int32_t top, int32_t bottom, uint32_t roleRgb, uint32_t nameRgb) {
  constexpr int32_t kRole = 22, kName = 28, kLine = 40;
  int groups = 0, lines = 0;
  for (int i = 0; i < kCreditCount; ++i) {
    if (i == 0 || std::string(kCredits[i].Role) != kCredits[i - 1].Role) ++groups;
    ++lines;
  }
  const int32_t gap = std::max<int32_t>(kLine, (bottom - top - (groups + lines) * kLine) / std::max(1, groups - 1));
  const int32_t cx = c.Width() / 2;
  int32_t y = top;
  for (int i = 0; i < kCreditCount; ++i) {
    if (i == 0 || std::string(kCredits[i].Role) != kCredits[i - 1].Role) {
      if (i > 0) y += gap;
      font.CreateFont(kRole, false);
      c.CentredText(font, cx, y, Sjis(kCredits[i].Role), roleRgb);
      y += kLine;
    }
    font.CreateFont(kName, false);
    c.CentredText(font, cx, y, Sjis(kCredits[i].Name), nameRgb);
    y += kLine;
  }
}

// Small stars over a band of sky, the same every time.
void Stars(Canvas& c, int32_t left, int32_t right, int32_t top, int32_t bottom, int count) {
  uint32_t seed = 20240611;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double x = left + (seed >> 8) % uint32_t(right - left);
    seed = seed * 1664525u + 1013904223u;
    const double y = top + (seed >> 8) % uint32_t(bottom - top);
    c.Disc(x, y, 0.6 + (seed & 7) * 0.12, 0xFFFFFF, uint8_t(120 + (seed >> 4 & 0x7F)));
  }
}

// The first program: the roll's three strips, black but for the credits, and the night
// behind the column they scroll through.
std::vector<SamplePicture> DrawStaffRollPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  const uint32_t fg = MixRgb(0xFFFFFF, pal.accent, 0.15);
  Canvas roll(StuffRoll::kRollWidth, StuffRoll::kRollRows);
  const int32_t cx = StuffRoll::kRollWidth / 2;
  // The first screen is empty, so the credits rise in from the bottom.
  font.CreateFont(40, false);
  roll.CentredText(font, cx, 760, TitleOf(program), fg);
  font.CreateFont(24, false);
  roll.CentredText(font, cx, 820, Sjis("スタッフ"), MixRgb(0, fg, 0.65));
  DrawCreditColumn(roll, font, 1100, 6400, MixRgb(0, fg, 0.65), fg);
  // The last hundred rows stand in the middle of the screen in the first two rolls while
  // the rest leaves; their last row stays black, as the third roll draws it everywhere.
  font.CreateFont(32, false);
  roll.CentredText(font, cx, StuffRoll::kRollRows - StuffRoll::kStandingRows + 14, TitleOf(program), fg);
  font.CreateFont(24, false);
  roll.CentredText(font, cx, StuffRoll::kRollRows - StuffRoll::kStandingRows + 58, Sjis("おわり"),
                   MixRgb(0, fg, 0.65));
  TwoTone(roll, 0x000000, fg, 16);

  std::vector<SamplePicture> pictures;
  for (int k = 0; k < 3; ++k) {
    Canvas strip(StuffRoll::kRollWidth, StuffRoll::kStripRows);
    for (int32_t y = 0; y < StuffRoll::kStripRows; ++y)
      for (int32_t x = 0; x < StuffRoll::kRollWidth; ++x)
        strip.Pixels().Row(y)[x] = roll.Pixels().Row(k * StuffRoll::kStripRows + y)[x];
    pictures.push_back(StorePicture(StuffRoll::kStrips[k], strip, 4));
  }

  Canvas back(800, 600);
  back.VerticalGradient(0, 0, 800, 470, MixRgb(pal.deep, 0x000000, 0.4), pal.light);
  back.VerticalGradient(0, 470, 800, 600, MixRgb(pal.deep, 0x000000, 0.3), 0x02040A);
  Stars(back, 0, 800, 0, 440, 220);
  back.Disc(82, 104, 34, 0xFFF4D8);
  back.Disc(96, 96, 30, MixRgb(pal.deep, 0x000000, 0.3));  // a crescent
  back.FillRect(712, 300, 736, 470, 0x10141C);                // the lighthouse
  back.FillRect(706, 288, 742, 302, 0x10141C);
  back.Disc(724, 280, 9, 0xFFE8A0);
  for (int k = 0; k < 6; ++k) back.FillRect(690 - k * 8, 490 + k * 18, 758 + k * 8, 492 + k * 18, 0x806840);
  // The column the roll passes through, edged in the accent.
  back.FillRect(StuffRoll::kColumnX, 0, StuffRoll::kColumnX + StuffRoll::kRollWidth, 600, 0x000000);
  back.FillRect(StuffRoll::kColumnX - 2, 0, StuffRoll::kColumnX, 600, MixRgb(pal.accent, 0, 0.4));
  back.FillRect(StuffRoll::kColumnX + StuffRoll::kRollWidth, 0, StuffRoll::kColumnX + StuffRoll::kRollWidth + 2, 600,
                MixRgb(pal.accent, 0, 0.4));
  pictures.push_back(StorePicture(StuffRoll::kBackground, back, 24));
  return pictures;
}

// One cell of the second program's picture sheet: a small scene of the harbour town at
// its hour of the day.
void DrawScene(Canvas& c, int i, const Palette& pal) {
  const Rect r = RollCell(i);
  const int32_t x0 = r.left, y0 = r.top, w = r.right - r.left, h = r.bottom - r.top;
  static constexpr uint32_t kSkies[8][2] = {{0x182848, 0xF0A890}, {0x4078C0, 0xC8E0F0}, {0x3068B0, 0xE0F0F8},
                                            {0x5088C8, 0xF8E8C0}, {0xF08848, 0xF8D088}, {0x603060, 0xF07848},
                                            {0x101838, 0x405088}, {0x04060E, 0x182040}};
  const uint32_t* sky = kSkies[i % 8];
  const int32_t horizon = y0 + h * 3 / 5;
  c.VerticalGradient(x0, y0, x0 + w, horizon, sky[0], sky[1]);
  c.VerticalGradient(x0, horizon, x0 + w, y0 + h, MixRgb(sky[1], pal.light, 0.5), MixRgb(pal.deep, 0, 0.3));
  const bool night = i % 8 >= 6;
  if (night) Stars(c, x0, x0 + w, y0, horizon - 10, 30);
  c.Disc(x0 + 60 + (i * 37) % 200, y0 + 30 + (i * 13) % 60, night ? 14 : 20, night ? 0xFFF4D8 : 0xFFF8E0);
  switch (i % 4) {
    case 0:  // the lighthouse
      c.FillRect(x0 + 240, horizon - 90, x0 + 258, horizon, 0xE8E8E0);
      c.FillRect(x0 + 236, horizon - 100, x0 + 262, horizon - 90, 0x802020);
      break;
    case 1:  // a ship on the horizon
      c.FillRect(x0 + 80, horizon - 14, x0 + 190, horizon, 0x302830);
      c.FillRect(x0 + 120, horizon - 34, x0 + 150, horizon - 14, 0xE0E0E0);
      break;
    case 2:  // gulls
      for (int k = 0; k < 4; ++k) {
        const double gx = x0 + 90 + k * 40, gy = y0 + 70 + (k % 2) * 16;
        c.Disc(gx - 5, gy, 3, 0x303030);
        c.Disc(gx + 5, gy, 3, 0x303030);
      }
      break;
    default:  // the pier and two figures
      c.FillRect(x0, horizon - 6, x0 + 170, horizon + 8, 0x2A2624);
      for (double fx : {110.0, 134.0}) {
        c.Disc(x0 + fx, horizon - 38, 7, 0x201820);
        c.FillRect(x0 + int32_t(fx) - 7, horizon - 31, x0 + int32_t(fx) + 7, horizon - 6, 0x201820);
      }
      break;
  }
  c.FrameRect(x0, y0, x0 + w, y0 + h, MixRgb(pal.accent, 0xFFFFFF, 0.4));
}

// The second program: 29 staff pictures (a title, one line of the staff each, a closing
// one), the credit strip with soft edges, and the sheet of sixteen pictures.
std::vector<SamplePicture> DrawPictureRollPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  const uint32_t fg = MixRgb(0xFFFFFF, pal.accent, 0.12);
  std::vector<SamplePicture> pictures;
  for (int n = 0; n < StaffPictureRoll::kPictureCount; ++n) {
    const uint32_t bg = MixRgb(pal.deep, pal.light, 0.15 + 0.35 * std::sin(3.14159265 * n / 28));
    Canvas c(800, 600);
    c.FillRect(0, 0, 800, 600, bg);
    c.FrameRect(60, 60, 740, 540, MixRgb(bg, fg, 0.3));
    c.FrameRect(64, 64, 736, 536, MixRgb(bg, fg, 0.15));
    const uint32_t dim = MixRgb(bg, fg, 0.65);
    if (n == 0 || n == StaffPictureRoll::kPictureCount - 1) {
      font.CreateFont(48, false);
      c.CentredText(font, 400, 246, TitleOf(program), fg);
      font.CreateFont(26, false);
      c.CentredText(font, 400, 320, Sjis(n == 0 ? "スタッフ" : "おわり"), dim);
    } else {
      const Credit& credit = kCredits[n - 1];
      font.CreateFont(26, false);
      c.CentredText(font, 400, 236, Sjis(credit.Role), dim);
      font.CreateFont(40, false);
      c.CentredText(font, 400, 290, Sjis(credit.Name), fg);
    }
    TwoTone(c, bg, fg, 16);
    char name[16];
    std::snprintf(name, sizeof name, StaffPictureRoll::kPictureFormat, n);
    pictures.push_back(StorePicture(name, c, 4));
  }

  Canvas strip(kCreditStripWidth, kCreditStripRows);
  constexpr int32_t kEdge = 80, kSide = 12;
  constexpr int32_t kBandEnd = kCreditStripRows - 80;  // the standing last rows lie bare
  const uint32_t band = MixRgb(pal.deep, 0x000000, 0.3);
  for (int32_t y = 0; y < kBandEnd; ++y) {
    const double ends = std::min({1.0, double(y) / kEdge, double(kBandEnd - 1 - y) / kEdge});
    for (int32_t x = 0; x < kCreditStripWidth; ++x) {
      const double sides = std::min({1.0, double(x) / kSide, double(kCreditStripWidth - 1 - x) / kSide});
      strip.Set(x, y, band, uint8_t(std::lround(150 * ends * sides)));
    }
  }
  DrawCreditColumn(strip, font, 140, kBandEnd - 160, MixRgb(band, fg, 0.65), fg);
  font.CreateFont(30, false);
  strip.CentredText(font, kCreditStripWidth / 2, kBandEnd + 10, TitleOf(program), fg);
  font.CreateFont(22, false);
  strip.CentredText(font, kCreditStripWidth / 2, kBandEnd + 48, Sjis("おわり"), MixRgb(0x000000, fg, 0.8));
  pictures.push_back(StorePicture(kCreditStripPicture, strip, 32));

  Canvas sheet(2 * kRollCellWidth, (kRollCellCount / 2) * kRollCellHeight);
  for (int i = 0; i < kRollCellCount; ++i) DrawScene(sheet, i, pal);
  pictures.push_back(StorePicture(kRollSheetPicture, sheet, 24));
  return pictures;
}

// How long each piece plays before the roll goes on in silence.
constexpr double kMusicSeconds = 12.0;

// Encoded once for every sample game made in one run.
std::vector<std::pair<std::string, std::vector<uint8_t>>> StaffRollMusic() {
  // One piece under the three rolls' names.
  static const std::vector<uint8_t> music = MakeEndingMusic(kMusicSeconds);
  return {{kStuffRoll1Values.Music, music}, {kStuffRoll2Values.Music, music}, {kStuffRoll3Values.Music, music}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> PictureRollMusic() {
  static const std::vector<uint8_t> staff = MakeStaffMusic(kMusicSeconds), ending = MakeEndingMusic(kMusicSeconds);
  return {{StaffPictureRoll::kMusic, staff}, {EndRollScreen::kMusic, ending}};
}

// The first program's ending: the roll of the way the player took (script variable 1:
// 1 the lighthouse, 2 the market, else the harbour).
std::vector<uint8_t> StaffRollEnding(Program program) {
  ScriptWriter s(program);
  struct Roll {
    uint8_t Mode;
    const StuffRollVariant& Values;
  };
  const Roll rolls[] = {{ModeCredits1, kStuffRoll1Values}, {ModeCredits2, kStuffRoll2Values},
                        {ModeCredits3, kStuffRoll3Values}};
  const ScriptWriter::Label labels[] = {s.NewLabel(), s.NewLabel(), s.NewLabel()};
  const ScriptWriter::Label end = s.NewLabel();
  s.If(ScriptWriter::Equal, 1, 1, labels[0]);
  s.If(ScriptWriter::Equal, 1, 2, labels[1]);
  s.Goto(labels[2]);
  for (int k = 0; k < 3; ++k) {
    s.Place(labels[k]);
    s.SetMode(rolls[k].Mode);
    s.SetRouteFlag(int8_t(rolls[k].Values.SkipFlag));
    s.Goto(end);
  }
  s.Place(end);
  s.End();
  return s.Stored();
}

// The second program's ending: the staff pictures, the end roll, then the epilogue.
std::vector<uint8_t> PictureRollEnding(Program program) {
  ScriptWriter s(program);
  MarkEpilogueSkippableOnceSeen(s);
  s.SetMode(ModeCredits1);
  s.SetRouteFlag(int8_t(StaffPictureRoll::kSkipFlag));
  s.SetMode(ModeCredits2);
  EnterEpilogue(s);
  s.End();
  return s.Stored();
}

struct RollSet {
  std::vector<SamplePicture> (*Pictures)(Program, Font&);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> (*Music)();
  std::vector<uint8_t> (*Ending)(Program);
};
constexpr RollSet kRollSets[] = {{DrawStaffRollPictures, StaffRollMusic, StaffRollEnding},
                                 {DrawPictureRollPictures, PictureRollMusic, PictureRollEnding}};
const RollSet& RollSetOf(Program program) { return kRollSets[static_cast<size_t>(program)]; }

}  // namespace

std::vector<SamplePicture> DrawRollPictures(Program program, Font& font) {
  return RollSetOf(program).Pictures(program, font);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> MakeRollMusic(Program program) {
  return RollSetOf(program).Music();
}

std::vector<uint8_t> SampleEndingScript(Program program) { return RollSetOf(program).Ending(program); }
