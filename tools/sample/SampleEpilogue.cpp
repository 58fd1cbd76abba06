#include "tools/sample/SampleEpilogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/AppMode.h"
#include "engine/font/Font.h"
#include "second/EpilogueScreen.h"
#include "second/PetalField.h"
#include "second/StaffPictureRoll.h"
#include "tools/sample/BmpEncoder.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleSounds.h"
#include "tools/sample/SampleStage.h"
#include "tools/script/ScriptWriter.h"

namespace {

// The lines: a voice (or none) and the text; a speaker line is "＃" and the name. Fifteen
// speaker lines, ten voiced lines each right after one, and lines 37 and 53 plain text
// with line 38 a speaker, as the epilogue expects. Line 23 fills a row to its 50 bytes
// just before a full stop, which then hangs at the row's end.
struct Line {
  const char* Voice;
  const char* Text;
};
constexpr Line kLines[] = {
    {nullptr, "港に春が来た。"},
    {nullptr, "灯台の光は、もう夜ごとに点ることはない。"},
    {nullptr, "＃ミオ"},
    {"mio0201.ogg", "「ねえ、カイ。あの船のこと、覚えてる？」"},
    {nullptr, "＃カイ"},
    {"kai0201.ogg", "「忘れるわけないだろ。あの朝のことは」"},
    {nullptr, "二人は桟橋の先まで歩いた。"},
    {nullptr, "潮の香りが、あの日と同じように流れてくる。"},
    {nullptr, "＃ミオ"},
    {"mio0202.ogg", "「わたしね、ずっと考えてたの」"},
    {nullptr, "「あの霧の朝、どうして鐘が三つ鳴ったのか」"},
    {nullptr, "＃カイ"},
    {"kai0202.ogg", "「答えは見つかったのか？」"},
    {nullptr, "＃ミオ"},
    {nullptr, "「ううん。でも、それでいい気がする」"},
    {nullptr, "風が吹いて、桜の花びらが海の上を舞った。"},
    {nullptr, "遠くで汽笛が鳴る。"},
    {nullptr, "新しい船が、港に入ってくるところだった。"},
    {nullptr, "＃カイ"},
    {"kai0203.ogg", "「行こうか」"},
    {nullptr, "＃ミオ"},
    {"mio0203.ogg", "「うん」"},
    {nullptr, "石畳の坂道を、二人はゆっくりと上っていく。"},
    {nullptr, "朝の市場には、焼きたてのパンの匂いと子どもたちの声。花屋の店先には、今年最初の桜の枝が並んでいた。"},
    {nullptr, "港町は、今日もいつもどおりの朝を迎えていた。"},
    {nullptr, "＃ミオ"},
    {nullptr, "「ねえ、覚えてる？　最初に会った日のこと」"},
    {nullptr, "＃カイ"},
    {"kai0204.ogg", "「灯台の下で、泣いてたよな」"},
    {nullptr, "＃ミオ"},
    {"mio0204.ogg", "「泣いてない！　……ちょっとだけ」"},
    {nullptr, "カイは笑って、空を見上げた。"},
    {nullptr, "雲ひとつない、春の空だった。"},
    {nullptr, "長い冬のあいだ、二人はたくさんのものを失い、"},
    {nullptr, "そして、たくさんのものを見つけた。"},
    {nullptr, "それはきっと、これからも続いていく。"},
    {nullptr, "坂の上に着くと、港の全部が見えた。"},
    {nullptr, "光る海と、白い灯台と、行き交う船と。"},
    {nullptr, "＃ミオ"},
    {"mio0205.ogg", "「ここから見る海が、いちばん好き」"},
    {nullptr, "＃カイ"},
    {nullptr, "「知ってる」"},
    {nullptr, "花びらがまた一枚、ミオの髪に落ちた。"},
    {nullptr, "カイはそれを取ろうとして、やめた。"},
    {nullptr, "＃ミオ"},
    {"mio0206.ogg", "「なに？」"},
    {nullptr, "＃カイ"},
    {nullptr, "「いや。なんでもない」"},
    {nullptr, "春の風が、二人のあいだを通り抜けていく。"},
    {nullptr, "港の鐘が、ひとつ鳴った。"},
    {nullptr, "＃ミオ"},
    {nullptr, "「また、ここに来ようね」"},
    {nullptr, "約束の言葉は、風に乗って海へ渡っていった。"},
    {nullptr, "――おわり"},
};
static_assert(sizeof kLines / sizeof kLines[0] == 54, "the epilogue has 54 lines");

constexpr const char* kFirstPicture = "ev76a.bmp";  // picture folder
constexpr const char* kFinalPicture = "ev76b.bmp";
constexpr const char* kWipeMask = "mask05.bmp";
constexpr const char* kMarkPicture = "fin_1.bmp";  // system folder
constexpr int32_t kMarkWidth = 160, kMarkHeight = 84;

constexpr uint32_t kBlossom = 0xFFD8E6, kBlossomDeep = 0xF09AB8;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A cluster of blossoms along a branch from (x0, y0) to (x1, y1).
void Branch(Canvas& c, double x0, double y0, double x1, double y1) {
  const int steps = int(std::hypot(x1 - x0, y1 - y0) / 3);
  for (int k = 0; k <= steps; ++k) {
    const double t = double(k) / steps;
    c.Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 5.0 * (1.0 - 0.6 * t), 0x3A2A2A);
  }
  uint32_t seed = uint32_t(x0 * 131 + y1 * 17);
  for (int k = 0; k < 70; ++k) {
    seed = seed * 1664525u + 1013904223u;
    const double t = double(seed >> 8 & 0xFFFF) / 65535.0;
    seed = seed * 1664525u + 1013904223u;
    const double spread = double(int(seed >> 8 & 0x3F) - 32);
    const double bx = x0 + (x1 - x0) * t + spread, by = y0 + (y1 - y0) * t + double(int(seed >> 16 & 0x3F) - 32) * 0.7;
    c.Disc(bx, by, 9 + (seed & 7), MixRgb(kBlossom, kBlossomDeep, (seed >> 4 & 0xF) / 30.0), 230);
  }
}

// The view from the hill: the whole harbour in spring, the sea shining under a pale sky,
// the white lighthouse, ships, and blossoms in front.
void DrawView(Canvas& c, bool evening) {
  const uint32_t skyTop = evening ? 0x40305A : 0x78A8E0, skyLow = evening ? 0xF0A070 : 0xE8F0F8;
  const uint32_t seaTop = evening ? 0xE09870 : 0x80B8E0, seaLow = evening ? 0x302840 : 0x2A5A88;
  c.VerticalGradient(0, 0, 800, 330, skyTop, skyLow);
  if (evening) c.Disc(560, 318, 40, 0xFFD890);  // setting behind the sea
  c.VerticalGradient(0, 330, 800, 470, seaTop, seaLow);
  // Glints on the water.
  uint32_t seed = evening ? 7u : 3u;
  for (int k = 0; k < 160; ++k) {
    seed = seed * 1664525u + 1013904223u;
    const int32_t x = int32_t(seed >> 8) % 800, y = 336 + int32_t(seed >> 20) % 130;
    c.FillRect(x, y, x + 6 + int32_t(seed & 7), y + 1, MixRgb(seaTop, 0xFFFFFF, 0.6), 0);
  }
  // The lighthouse on its point, and two ships.
  c.FillRect(600, 300, 680, 334, 0x4A5040);
  c.FillRect(630, 210, 648, 300, 0xF4F4EC);
  c.FillRect(626, 198, 652, 210, 0xB03030);
  c.Disc(639, 192, 7, evening ? 0xFFE8A0 : 0xF0F0E0);
  for (auto [x, w] : {std::pair{180, 90}, {380, 60}}) {
    c.FillRect(x, 334 - 10, x + w, 334, evening ? 0x201820 : 0x404850);
    c.FillRect(x + w / 3, 334 - 26, x + w / 3 + w / 4, 334 - 10, evening ? 0x403040 : 0xF0F0F0);
  }
  // The town down the slope: roofs in rows.
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 12; ++k) {
      const int32_t x = k * 70 + (row % 2) * 35 - 20, y = 470 + row * 34;
      const uint32_t roof = MixRgb(row % 2 ? 0xA04838 : 0x506078, evening ? 0x201820 : 0xFFFFFF, evening ? 0.5 : 0.1);
      c.FillRect(x, y, x + 60, y + 30, MixRgb(0xE8E0D0, evening ? 0x302030 : 0xFFFFFF, evening ? 0.55 : 0.0));
      c.FillRect(x - 4, y - 8, x + 64, y + 4, roof);
    }
  Branch(c, -20, 40, 260, 120);
  Branch(c, 820, 10, 700, 90);
}

// The two of them on the hill against the evening.
void DrawFigures(Canvas& c) {
  for (auto [x, h] : {std::pair{300.0, 150.0}, {350.0, 168.0}}) {
    const double top = 600 - h;
    c.Disc(x, top + 16, 15, 0x181420);
    c.FillRect(int32_t(x - 17), int32_t(top + 30), int32_t(x + 17), 600, 0x181420);
  }
}

// A grey mask: bright in the middle, so the white opens from there and spreads outwards.
std::vector<uint8_t> DrawMask() {
  Canvas c(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const double dx = (x - 400) / 400.0, dy = (y - 300) / 300.0;
      const double angle = std::atan2(dy, dx);
      const double d = std::sqrt(dx * dx + dy * dy) / std::numbers::sqrt2 + 0.04 * std::sin(angle * 6);
      const uint32_t v = uint32_t(std::lround(255 * Clamp01(1.0 - d)));
      c.Set(x, y, v * 0x010101u);
    }
  return EncodeBmp(c.Pixels(), 24);
}

// One petal in a cell: an oval with a notch at its tip, turned by the variant and
// narrowed by the animation row as it tumbles; soft edges in the opacity, the key colour
// around it.
void DrawPetal(Canvas& c, int32_t x0, int32_t y0, int32_t size, int variant, int row) {
  const double turn = variant * std::numbers::pi / 4 + row * 0.12;
  const double narrow = 0.3 + 0.7 * std::abs(std::cos(row * std::numbers::pi / 8));
  const double a = 0.26 * size * narrow, b = 0.44 * size;
  const double ca = std::cos(turn), sa = std::sin(turn);
  constexpr int kSamples = 4;
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      int inside = 0;
      double along = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples - size / 2.0, py = y + (sy + 0.5) / kSamples - size / 2.0;
          const double u = px * ca + py * sa, v = -px * sa + py * ca;
          const bool oval = (u * u) / (a * a) + (v * v) / (b * b) <= 1.0;
          const bool notch = v < -0.25 * size && std::abs(u) < 0.1 * size * narrow + (v + 0.25 * size) * 0.2;
          if (oval && !notch) {
            ++inside;
            along += (v / b + 1) / 2;
          }
        }
      if (inside == 0) {
        c.Set(x0 + x, y0 + y, 0x00FF00);  // the key colour, no opacity
        continue;
      }
      const double cover = double(inside) / (kSamples * kSamples);
      const uint32_t rgb = MixRgb(kBlossomDeep, kBlossom, Clamp01(along / inside * 1.3));
      c.Set(x0 + x, y0 + y, rgb, uint8_t(std::lround(255 * cover)));
    }
}

std::vector<SamplePicture> DrawPetalSheets() {
  std::vector<SamplePicture> sheets;
  for (int set = 0; set < kPetalSets; ++set) {
    const int32_t size = PetalField::kCellSizes[set];
    Canvas c(PetalField::kVariants * size, PetalField::kFrames * size);
    for (int row = 0; row < PetalField::kFrames; ++row)
      for (int variant = 0; variant < PetalField::kVariants; ++variant)
        DrawPetal(c, variant * size, row * size, size, variant, row);
    sheets.push_back(StorePicture(PetalField::kSheetPictures[set], c, 32));
  }
  return sheets;
}

// The small mark on the final picture: the title and a petal, over nothing.
SamplePicture DrawMark(Font& font) {
  Canvas c(kMarkWidth, kMarkHeight);
  for (int32_t y = 0; y < kMarkHeight; ++y)
    for (int32_t x = 0; x < kMarkWidth; ++x) c.Set(x, y, 0x000000, 0);
  font.CreateFont(26, false);
  c.CentredText(font, kMarkWidth / 2 + 1, 23, "Orvandel", 0x201018);
  c.CentredText(font, kMarkWidth / 2, 22, "Orvandel", 0xFFF0F4);
  font.CreateFont(16, false);
  c.CentredText(font, kMarkWidth / 2, 56, Sjis("おわり"), 0xFFE0EA);
  font.CreateFont(24, false);
  return StorePicture(kMarkPicture, c, 32);
}

}  // namespace

std::vector<SamplePicture> DrawEpilogueSystemPictures(Program program, Font& font) {
  if (program != Program::Second) return {};
  std::vector<SamplePicture> pictures = DrawPetalSheets();
  pictures.push_back(DrawMark(font));
  return pictures;
}

std::vector<SamplePicture> DrawEpilogueStagePictures(Program program) {
  if (program != Program::Second) return {};
  Canvas view(800, 600), evening(800, 600);
  DrawView(view, false);
  DrawView(evening, true);
  DrawFigures(evening);
  return {StorePicture(kFirstPicture, view, 24), StorePicture(kFinalPicture, evening, 24),
          SamplePicture{kWipeMask, DrawMask()}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> MakeEpilogueVoices(Program program) {
  if (program != Program::Second) return {};
  // Encoded once for every sample game made in one run: one line for each speaker, under
  // the names of that speaker's lines.
  static const std::vector<uint8_t> mio = MakeVoiceLine(1.4, 250), kai = MakeVoiceLine(1.2, 150);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> voices;
  for (const Line& line : kLines)
    if (line.Voice) voices.push_back({line.Voice, line.Voice[0] == 'm' ? mio : kai});
  return voices;
}

std::string SampleEpilogueRows(Program program) {
  if (program != Program::Second) return {};
  std::string rows;
  int index = 0;
  for (const Line& line : kLines)
    rows += std::to_string(index++) + " " + (line.Voice ? line.Voice : "-") + " " + line.Text + "\n";
  return rows;
}

void MarkEpilogueSkippableOnceSeen(ScriptWriter& s) {
  const ScriptWriter::Label seen = s.NewLabel(), on = s.NewLabel();
  s.IfRouteFlag(int8_t(StaffPictureRoll::kSkipFlag), seen);
  s.Goto(on);
  s.Place(seen);
  s.SetRouteFlag(int8_t(EpilogueScreen::kSkipFlag));
  s.Place(on);
}

void EnterEpilogue(ScriptWriter& s) {
  s.ClearChars();
  s.LoadImage(1, kHarbourPicture);
  s.Transition(39, 2000);
  s.SetMode(ModeCredits3);
}
