#include "tools/sample/SampleStageModes.h"

#include <cmath>
#include <string>

#include "engine/core/AppMode.h"
#include "engine/font/Font.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleRolls.h"
#include "tools/script/ScriptWriter.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Rows of lit and dark windows along the quay, seen from the water.
void DrawQuay(Canvas& c, int32_t left, int32_t right, int32_t foot, uint32_t wall, uint32_t light, uint32_t seed) {
  for (int32_t x = left; x < right; x += 70) {
    const int32_t h = 90 + int32_t((seed * 37 + uint32_t(x) * 13) % 110);
    c.FillRect(x, foot - h, x + 62, foot, wall);
    for (int32_t wy = foot - h + 14; wy < foot - 16; wy += 26)
      for (int32_t wx = x + 8; wx < x + 54; wx += 18)
        c.FillRect(wx, wy, wx + 9, wy + 12, ((uint32_t(wx + wy) + seed) % 3) ? light : MixRgb(wall, 0, 0.4));
  }
}

void DrawSea(Canvas& c, int32_t top, uint32_t near, uint32_t far) {
  c.VerticalGradient(0, top, c.Width(), c.Height(), far, near);
  for (int32_t y = top + 8; y < c.Height(); y += 9)
    for (int32_t x = (y * 7) % 40; x < c.Width(); x += 40) c.FillRect(x, y, x + 18, y + 2, MixRgb(far, 0xFFFFFF, 0.25));
}

SamplePicture Night(const Palette& pal) {
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 380, 0x05060F, pal.deep);
  for (int i = 0; i < 60; ++i) c.Disc((i * 137) % 800, (i * 71) % 300, 1.2, 0xF0F0FF);
  c.Disc(640, 90, 34, 0xF4F0D8);
  DrawQuay(c, 0, 800, 380, 0x141826, 0xF0C860, 1);
  DrawSea(c, 380, 0x02040A, MixRgb(pal.deep, 0x000000, 0.3));
  return StorePicture(kNightPicture, c, 24);
}

SamplePicture Morning(const Palette& pal) {
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 380, 0xF8D8B0, MixRgb(pal.light, 0xFFFFFF, 0.6));
  c.Disc(160, 330, 60, 0xFFF0C0);
  DrawQuay(c, 0, 800, 380, 0x6A6078, 0xC8C0D0, 2);
  DrawSea(c, 380, MixRgb(pal.light, 0x000000, 0.3), 0xC8D8E8);
  return StorePicture(kMorningPicture, c, 24);
}

// The whole bay: the pan moves across it from the lighthouse to the far pier.
SamplePicture Panorama(const Palette& pal) {
  Canvas c(1600, 600);
  c.VerticalGradient(0, 0, 1600, 360, MixRgb(pal.light, 0xFFFFFF, 0.5), 0xF0E0C8);
  DrawQuay(c, 300, 1300, 360, 0x7A7088, 0xD8D0E0, 3);
  // The lighthouse on the left, the pier on the right.
  c.FillRect(120, 120, 170, 360, 0xF0F0F0);
  for (int32_t y = 150; y < 360; y += 60) c.FillRect(120, y, 170, y + 22, 0xC03030);
  c.Disc(145, 110, 22, pal.accent);
  c.FillRect(1360, 330, 1600, 350, 0x5A4030);
  for (int32_t x = 1370; x < 1600; x += 40) c.FillRect(x, 350, x + 8, 420, 0x4A3020);
  DrawSea(c, 360, MixRgb(pal.deep, 0x000000, 0.2), 0xB8C8D8);
  return StorePicture(kPanoramaPicture, c, 24);
}

// A round mask, dark in the middle: the rule wipe opens from the centre outwards.
SamplePicture RuleMask() {
  Canvas c(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const double d = std::hypot(x - 400.0, y - 300.0) / 500.0;
      const uint32_t v = uint32_t(std::min(255.0, d * 255.0));
      c.Set(x, y, v * 0x010101);
    }
  return StorePicture(kSampleRuleMask, c, 24);
}

// A lantern's glow: opaque at the flame, fading to nothing at the rim.
SamplePicture Lantern(const Palette& pal) {
  Canvas c(96, 96);
  for (int32_t y = 0; y < 96; ++y)
    for (int32_t x = 0; x < 96; ++x) {
      const double d = std::hypot(x - 47.5, y - 47.5) / 48.0;
      if (d >= 1) continue;
      const uint8_t alpha = uint8_t(255 * (1 - d) * (1 - d));
      c.Set(x, y, MixRgb(0xFFF4D0, pal.accent, d), alpha);
    }
  return StorePicture(kLanternSprite, c, 32);
}

// A gull with its wings spread, opaque on a clear ground.
SamplePicture Gull() {
  Canvas c(120, 60);
  for (int i = 0; i < 24; ++i) {
    const double t = i / 23.0;
    const double lift = 18 * std::sin(t * kPi);
    c.Disc(8 + 2 * i, 34 - lift, 3.2, 0xF8F8F8);
    c.Disc(112 - 2 * i, 34 - lift, 3.2, 0xF8F8F8);
  }
  c.Disc(60, 36, 6, 0xFFFFFF);
  c.Disc(66, 34, 2, 0xE8A030);
  return StorePicture(kGullSprite, c, 32);
}

const char* const kDayNumerals[kSampleDays] = {"一", "二", "三", "四", "五", "六", "七", "八",
                                               "九", "十", "十一", "十二", "十三", "十四", "十五", "十六"};
const char* const kDayPlaces[] = {"港町", "灯台", "市場", "岬"};

}  // namespace

std::vector<SamplePicture> DrawStageModePictures(Program program) {
  const Palette& pal = PaletteOf(program);
  return {Night(pal), Morning(pal), Panorama(pal), RuleMask(), Lantern(pal), Gull()};
}

SamplePicture DrawDaySheet(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  // Cells of 300 x 100, eight to a column: the upper half shows on the black upper screen,
  // the lower half on the white lower screen.
  Canvas c(600, 800);
  for (int day = 0; day < kSampleDays; ++day) {
    const int32_t x = 300 * (day / 8), y = 100 * (day % 8);
    c.FillRect(x, y, x + 300, y + 50, 0x000000);
    c.FillRect(x, y + 50, x + 300, y + 100, 0xFFFFFF);
    font.CreateFont(32, false);
    c.CentredText(font, x + 150, y + 10, Sjis((std::string("第") + kDayNumerals[day] + "日").c_str()), 0xFFFFFF);
    c.FillRect(x + 40, y + 48, x + 260, y + 50, pal.accent);
    font.CreateFont(22, false);
    c.CentredText(font, x + 150, y + 62, Sjis((std::string("― ") + kDayPlaces[day % 4] + " ―").c_str()), pal.deep);
  }
  font.CreateFont(24, false);
  return StorePicture(kDaySheet, c, 24);
}

std::vector<uint8_t> SampleNightScript(Program program) {
  ScriptWriter s(program);
  // The second day: its caption (header byte 8 + the day's cell), then night falls.
  s.SetDay(2);
  s.ShowDay(8 + 1);
  s.LoadImage(1, kNightPicture);
  s.Transition(68, 1500);  // a cross-fade
  s.SetMessageId(30);
  s.Text(Sjis("夜の港。窓の明かりが水面に揺れている。"));

  // A run animates and draws only slots that a run has started, and each slot moves from
  // its own start: a first run on the lantern's slot, of no time and faded out so that it
  // leaves nothing on the stage, starts it; the gull's run that follows at once then
  // moves and fades both together.
  const ScriptWriter::SpriteValues lanternAt{352, 250, 96, 96, 0, 0, 96, 96};
  s.LoadSprite(0, kLanternSprite);
  s.SpriteInit(0, lanternAt, 0);
  s.SpriteMove(0, 0, lanternAt, 0);
  s.SpriteFade(0, 1, 0);
  s.SpriteRun(0);
  s.LoadSprite(0, kLanternSprite);
  s.LoadSprite(1, kGullSprite);
  s.SpriteInit(0, lanternAt, 0);
  s.SpriteMove(0, 1, {316, 214, 168, 168, 0, 0, 96, 96}, 3000);
  s.SpriteFade(0, 0, 2000);
  s.SpriteInit(1, {-120, 160, 120, 60, 0, 0, 120, 60}, 255);
  s.SpriteMove(1, 0, {820, 40, 120, 60, 0, 0, 120, 60}, 3000);
  s.SpriteFade(1, 1, 3000);
  s.SpriteRun(1);
  s.SetMessageId(31);
  s.Text(Sjis("＃ミオ"));
  s.Text(Sjis("「灯りがついた。……カモメ、まだ起きてるんだね」"));

  // Morning through the round mask, the quay shaking and a white flash.
  s.LoadImage(1, kMorningPicture);
  s.Transition(kSampleRuleWipe, 2000);
  s.ScreenEffect(0, 800);
  s.ScreenEffect(3, 500);
  s.SetMessageId(32);
  s.Text(Sjis("地面が揺れた。遠くで何かが光った気がする。"));

  // Back to night through a swirl, then a pan across the whole bay, fading in.
  s.LoadImage(1, kNightPicture);
  s.Transition(16, 1500);
  s.LoadImage(2, kPanoramaPicture);
  s.Pan(2, 1, 1, 0, 0, 800, 0, 4000);
  s.SetMessageId(33);
  s.Text(Sjis("灯台から桟橋まで、湾はまだ眠っていた。"));

  s.SetMode(ModeEndingCaption);
  s.Chain(kSampleEndingScript);  // the closing rolls
  return s.Stored();
}
