/*
 * Paints the story's backgrounds, its sunrise picture and its characters with their face sheets,
 * and lists the file names in text rows. Both kinds of character art hang on one rectangle, the
 * FaceRectTable entry picked by the character's FaceRow: the full picture has its head there, and
 * the sheet holds cells of that size. DrawHead serves both, so a cell's features line up with the
 * head in the picture. Scenes are painted back to front, later shapes covering earlier ones, so
 * the order of the drawing calls matters.
 */
#include "tools/sample/SampleStage.h"

#include <cmath>

#include "scenario/content/FaceRectTable.h"
#include "tools/sample/Canvas.h"

namespace {

struct Looks {
  uint32_t skin, hair, cloth, trim;
};
// Matched to kSampleCharacters by position, so a character added there needs a row at the same
// place here.
constexpr Looks kLooks[] = {{0xF6D9C4, 0x2B2340, 0x3B5FA8, 0xE8E4F0}, {0xF2D2B8, 0xB86A3C, 0xA8343E, 0xF0D8A0}};

// The head of character i with its face drawn, moved by (dx, dy): the picture draws it in
// place, a face cell moved so that the cell's corner is its origin.
void DrawHead(Canvas& c, const SampleCharacter& who, const Looks& look, int face, double dx, double dy) {
  const FaceRect& r = FaceRectTable[size_t(who.FaceRow)];
  const double cx = r.x + r.w / 2.0 + dx;
  const double cy = r.y + r.h / 2.0 + dy;
  // Every feature scales with this radius. A rectangle 100 wide and 120 high gives 56, which puts
  // the eyes about 20 pixels either side of the centre.
  const double radius = std::min(r.w, r.h) * 0.56;
  // Hair first, then the skin disc set lower and smaller, which leaves hair showing as a rim at
  // the top and sides. The hair reaches 1.26 radii above the centre, beyond the rectangle itself.
  c.Disc(cx, cy - radius * 0.18, radius * 1.08, look.hair);
  c.Disc(cx, cy + radius * 0.06, radius * 0.92, look.skin);
  // The fringe over the forehead.
  for (int k = -2; k <= 2; ++k) c.Disc(cx + k * radius * 0.3, cy - radius * 0.78, radius * 0.3, look.hair);

  const double ex = radius * 0.36, ey = cy + radius * 0.02, my = cy + radius * 0.48;
  const uint32_t ink = 0x30202A;
  auto eyes = [&](double size) {
    c.Disc(cx - ex, ey, size, ink);
    c.Disc(cx + ex, ey, size, ink);
  };
  auto mouth = [&](double halfWidth, double height, uint32_t colour) {
    c.FillRect(int32_t(cx - halfWidth), int32_t(my), int32_t(cx + halfWidth), int32_t(my + height), colour, 255);
  };
  switch (face) {
    case 0:  // calm
      eyes(radius * 0.09);
      mouth(radius * 0.16, 2, 0x9A4A4A);
      break;
    case 1:  // smiling
      eyes(radius * 0.09);
      mouth(radius * 0.26, 4, 0xC04A50);
      c.Disc(cx - radius * 0.6, cy + radius * 0.3, radius * 0.12, 0xF0A0A0, 140);
      c.Disc(cx + radius * 0.6, cy + radius * 0.3, radius * 0.12, 0xF0A0A0, 140);
      break;
    case 2:  // surprised
      eyes(radius * 0.14);
      c.Disc(cx, my + 3, radius * 0.12, 0x803038);
      break;
    case 3:  // sad
      eyes(radius * 0.07);
      mouth(radius * 0.14, 2, 0x704048);
      c.Disc(cx + ex, ey + radius * 0.22, radius * 0.05, 0x80B8F0);
      break;
    // Takes any value past 3, so a sheet of more than five cells would repeat this face.
    default:  // eyes closed
      c.FillRect(int32_t(cx - ex - radius * 0.12), int32_t(ey), int32_t(cx - ex + radius * 0.12), int32_t(ey + 3), ink, 255);
      c.FillRect(int32_t(cx + ex - radius * 0.12), int32_t(ey), int32_t(cx + ex + radius * 0.12), int32_t(ey + 3), ink, 255);
      mouth(radius * 0.12, 2, 0x9A4A4A);
      break;
  }
}

SamplePicture DrawCharacter(const SampleCharacter& who, const Looks& look) {
  Canvas c(who.Width, 600);
  const FaceRect& r = FaceRectTable[size_t(who.FaceRow)];
  const double cx = r.x + r.w / 2.0;
  // The gap of 4 keeps dress and collar below the face rectangle, so that area holds nothing but
  // the head.
  const int32_t shoulders = r.y + r.h + 4;
  // A dress widening from the shoulders to the picture's foot, with a collar.
  for (int32_t y = shoulders; y < 600; ++y) {
    const double t = double(y - shoulders) / (600 - shoulders);
    // The square root widens the dress quickly at first, then slowly: with a rectangle 100 wide,
    // half the width is 55 at the shoulders, 80 a quarter of the way down and close to 105 at the
    // foot.
    const double half = r.w * (0.55 + 0.5 * std::sqrt(t));
    c.FillRect(int32_t(cx - half), y, int32_t(cx + half), y + 1, MixRgb(look.cloth, 0x101018, t * 0.35), 255);
  }
  c.FillRect(int32_t(cx - r.w * 0.3), shoulders, int32_t(cx + r.w * 0.3), shoulders + 14, look.trim, 255);
  // Drawn last, as the chin can dip a little below the rectangle and must lie over the collar.
  // Face 0 is the look the full picture carries.
  DrawHead(c, who, look, 0, 0, 0);
  return StorePicture(who.Picture, c, 32);
}

SamplePicture DrawFaceSheet(const SampleCharacter& who, const Looks& look) {
  const FaceRect& r = FaceRectTable[size_t(who.FaceRow)];
  Canvas sheet(r.w * kSampleFaces, r.h);
  for (int f = 0; f < kSampleFaces; ++f) {
    // Each face gets a canvas of its own, because hair reaching past the rectangle would otherwise
    // spill into the neighbouring cell.
    Canvas cell(r.w, r.h);
    // Moving by the rectangle's corner puts the head's centre at half the cell's width and height.
    DrawHead(cell, who, look, f, -r.x, -r.y);
    for (int32_t y = 0; y < r.h; ++y)
      for (int32_t x = 0; x < r.w; ++x) *sheet.Pixels().PixelAt(f * r.w + x, y) = *cell.Pixels().PixelAt(x, y);
  }
  return StorePicture(who.Sheet, sheet, 32);
}

SamplePicture DrawHarbour(const Palette& pal) {
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 380, pal.deep, MixRgb(0xF0A890, pal.light, 0.3));
  c.VerticalGradient(0, 380, 800, 600, MixRgb(pal.light, 0x203850, 0.5), 0x0A1828);
  // Glints on the water in three rows, 50 pixels apart: k = 4 gives 296 to 336 across at height
  // 450.
  for (int k = 0; k < 12; ++k) c.FillRect(40 + k * 64, 400 + (k % 3) * 50, 80 + k * 64, 402 + (k % 3) * 50, 0xC0D0E0);
  c.FillRect(0, 360, 260, 392, 0x2A2624);  // the pier
  c.FillRect(730, 190, 770, 380, 0xE8E8E0);  // the lighthouse, right of the characters
  c.FillRect(724, 176, 776, 192, 0x802020);
  c.Disc(750, 168, 14, 0xFFF0B0);
  return StorePicture(kHarbourPicture, c, 24);
}

SamplePicture DrawPromenade(const Palette& pal) {
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 420, 0xF08848, MixRgb(pal.accent, 0x603060, 0.4));
  c.VerticalGradient(0, 420, 800, 600, 0x604848, 0x281C20);
  c.FillRect(0, 416, 800, 424, 0x1C1418);  // the railing
  for (int32_t x = 20; x < 800; x += 60) c.FillRect(x, 424, x + 6, 470, 0x1C1418);
  for (int32_t x : {120, 420, 720}) {
    c.FillRect(x - 3, 250, x + 3, 420, 0x202024);
    c.Disc(x, 244, 12, 0xFFE8A0);
  }
  return StorePicture(kPromenadePicture, c, 24);
}

}  // namespace

void PaintSunriseCg(Canvas& c, Program program) {
  const Palette& pal = PaletteOf(program);
  c.VerticalGradient(0, 0, 800, 360, MixRgb(pal.deep, 0xF06040, 0.4), 0xFFD8A0);
  // The centre sits on the horizon at 360, so the sea painted next covers exactly the lower half.
  c.Disc(400, 360, 120, 0xFFF4D0);
  // The sea hides the sun's lower half and keeps its reflection.
  c.VerticalGradient(0, 360, 800, 600, 0xE89070, pal.deep);
  // Each strip is 12 pixels narrower than the one above, from 200 wide at the top to 116 for the
  // eighth.
  for (int k = 0; k < 8; ++k) c.FillRect(300 + k * 6, 380 + k * 24, 500 - k * 6, 386 + k * 24, 0xFFE8C0);
  // Two figures side by side on the shore.
  for (double x : {360.0, 430.0}) {
    c.Disc(x, 470, 16, 0x201820);
    c.FillRect(int32_t(x - 18), 486, int32_t(x + 18), 600, 0x201820);
  }
}

std::vector<SamplePicture> DrawStageBackgrounds(Program program) {
  const Palette& pal = PaletteOf(program);
  Canvas sunrise(800, 600);
  PaintSunriseCg(sunrise, program);
  return {DrawHarbour(pal), DrawPromenade(pal), StorePicture(kSunriseCg, sunrise, 24)};
}

std::vector<SamplePicture> DrawStageCharacters(Program) {
  std::vector<SamplePicture> pictures;
  for (size_t i = 0; i < std::size(kSampleCharacters); ++i) {
    pictures.push_back(DrawCharacter(kSampleCharacters[i], kLooks[i]));
    pictures.push_back(DrawFaceSheet(kSampleCharacters[i], kLooks[i]));
  }
  return pictures;
}

// One line per character: picture, sheet and the FaceRow both were drawn from. The number must
// stay the same as the one used for drawing, or the cells would no longer fit the picture's face.
std::string SampleFaceRows() {
  std::string rows;
  for (const SampleCharacter& who : kSampleCharacters)
    rows += std::string(who.Picture) + " " + who.Sheet + " " + std::to_string(who.FaceRow) + "\n";
  return rows;
}

std::string SampleCgRows() { return std::string("0 0 ") + kSunriseCg + "\n"; }
