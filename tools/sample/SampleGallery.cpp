/*
 * Paints the extras menu, the character select and the CG gallery, and writes the gallery's
 * content rows. Each screen gets a full picture with its buttons in their normal look and a keyed
 * sheet with the normal and hover cells; the same helpers draw both, so cell and screen match.
 * Cell positions come from the screens' own layout constants. SampleGalleryRows refers to pictures
 * by the names DrawGalleryPictures stores them under, so those two must change together.
 */
#include "tools/sample/SampleGallery.h"

#include <algorithm>
#include <iterator>

#include "engine/font/Font.h"
#include "scenario/content/ContentShape.h"
#include "screens/CgGalleryLayout.h"
#include "screens/CgGalleryScreen.h"
#include "screens/CgSelectScreen.h"
#include "screens/OmakeMenu.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleStage.h"

namespace {

constexpr int32_t kItemLabel = 24, kSmallLabel = 16;
constexpr uint32_t kKeyGreen = kSampleKeyGreen;
constexpr Rect kBackRect = kExtrasBackRect;
constexpr int32_t kBackWidth = kBackButtonWidth, kBackHeight = kBackButtonHeight;

// ----- the extras menu

std::vector<const char*> MenuLabels(Program program) {
  // The order is that of the layout's Buttons and of the rows in the parts sheet;
  // DrawExtrasMenuPictures uses one index for all three. The layout therefore needs a button for
  // each label listed here.
  if (program == Program::Second) return {"CGギャラリー", "音楽鑑賞"};
  return {"CGギャラリー", "音楽鑑賞", "シーン回想"};
}

// ----- the character select

constexpr const char* const* kCharacterNames = kSampleCharacterNames;
constexpr const uint32_t* kCharacterColours = kSampleCharacterColours;
// Portrait looks up name and colour by the same index, so both tables need an entry for each
// character on the screen.
static_assert(std::size(kSampleCharacterNames) == CgSelectScreen::kCharacters);

// A character's button: a figure in the character's colour over the program's tint, the
// name below it; under the pointer brighter and framed.
void Portrait(Canvas& c, Font& font, const Palette& pal, int32_t x, int32_t y, int k, bool hover) {
  const int32_t size = CgSelectScreen::kCharacterCell;
  const uint32_t ground = hover ? MixRgb(pal.light, 0xFFFFFF, 0.35) : MixRgb(pal.deep, pal.light, 0.5);
  c.VerticalGradient(x, y, x + size, y + size, MixRgb(ground, 0xFFFFFF, 0.2), ground);
  const uint32_t figure = hover ? MixRgb(kCharacterColours[k], 0xFFFFFF, 0.3) : kCharacterColours[k];
  // Fixed offsets from the cell's top: the head covers rows 22 to 70, the body 74 to 112, and the
  // name starts at 118 in an 18-pixel font. A cell much smaller than that would spill into its
  // neighbour.
  c.Disc(x + size / 2.0, y + 46, 24, figure);
  c.FillRect(x + size / 2 - 30, y + 74, x + size / 2 + 30, y + 112, figure);
  font.CreateFont(18, false);
  c.CentredText(font, x + size / 2, y + 118, Sjis(kCharacterNames[k]), hover ? pal.deep : 0xF0F0F0);
  const uint32_t edge = hover ? pal.accent : MixRgb(pal.light, 0xFFFFFF, 0.2);
  c.FrameRect(x, y, x + size, y + size, edge);
  // A second frame one pixel further in makes the hover border two pixels thick.
  if (hover) c.FrameRect(x + 1, y + 1, x + size - 1, y + size - 1, edge);
}

// ----- the gallery

// A thumbnail's three looks in column x of a sheet: not seen, seen (the picture, or a
// plain card), and seen under the pointer.
void ThumbnailCells(Canvas& c, Font& font, const Palette& pal, int32_t x, Canvas* picture) {
  // The unseen look fills the top cell and never shows the picture, even when there is one.
  c.FillRect(x, 0, x + kThumbWidth, kThumbHeight, MixRgb(pal.deep, 0x000000, 0.35));
  c.FrameRect(x, 0, x + kThumbWidth, kThumbHeight, MixRgb(pal.light, pal.deep, 0.5));
  font.CreateFont(32, false);
  c.CentredText(font, x + kThumbWidth / 2, (kThumbHeight - 32) / 2, Sjis("？"), MixRgb(pal.light, 0xFFFFFF, 0.2));
  // Both seen looks get the same content; the hover cell is told apart only by the frame added
  // after the loop.
  for (const int32_t top : {kThumbSeenY, kThumbHoverY}) {
    if (picture) {
      // The picture shrunk to 128 x 96, each pixel the mean of its block.
      const int32_t w = picture->Width(), h = picture->Height();
      Surface& source = picture->Pixels();
      // Two rows of the cell are left over for the black lines above and below. The sampling
      // divides by 96, so the cell height less two must not exceed 96, or the blocks would run
      // past the picture's bottom.
      for (int32_t ty = 0; ty < kThumbHeight - 2; ++ty)
        for (int32_t tx = 0; tx < kThumbWidth; ++tx) {
          // One sum for each colour byte, lowest first; the opacity byte is left out.
          uint32_t sum[3] = {};
          int count = 0;
          // Each block ends where the next begins, so no source row is skipped or counted twice.
          // With h = 600 a block averages 6.25 rows: ty 0 takes rows 0 to 5, ty 3 takes the seven
          // rows 18 to 24.
          for (int32_t sy = ty * h / 96; sy < (ty + 1) * h / 96; ++sy)
            for (int32_t sx = tx * w / kThumbWidth; sx < (tx + 1) * w / kThumbWidth; ++sx, ++count)
              for (int k = 0; k < 3; ++k) sum[k] += (*source.PixelAt(sx, sy) >> (8 * k)) & 0xFF;
          uint32_t rgb = 0;
          // A picture smaller than the thumbnail can give an empty block; it becomes black instead
          // of dividing by zero.
          for (int k = 0; k < 3; ++k) rgb |= (count ? sum[k] / uint32_t(count) : 0) << (8 * k);
          // A mean that comes out as the key colour is moved one step of green away, so the
          // picture cannot put the sheet's key colour into a cell.
          c.Set(x + tx, top + 1 + ty, rgb == kKeyGreen ? 0x00FE00 : rgb);
        }
      c.FillRect(x, top, x + kThumbWidth, top + 1, 0x000000);
      c.FillRect(x, top + kThumbHeight - 1, x + kThumbWidth, top + kThumbHeight, 0x000000);
    } else {
      c.VerticalGradient(x, top, x + kThumbWidth, top + kThumbHeight, MixRgb(pal.light, 0xFFFFFF, 0.3), pal.deep);
      font.CreateFont(24, false);
      c.CentredText(font, x + kThumbWidth / 2, top + (kThumbHeight - 24) / 2, "CG", 0xF0F0F0);
    }
  }
  const uint32_t edge = pal.accent;
  // Three nested frames, each one pixel further in, give a three-pixel border. They are drawn last
  // because they lie over the picture's edge.
  for (int32_t i = 0; i < 3; ++i)
    c.FrameRect(x + i, kThumbHoverY + i, x + kThumbWidth - i, kThumbHoverY + kThumbHeight - i, edge);
}

SamplePicture ThumbnailSheet(const char* name, int slots, Program program, Font& font, bool withSunrise) {
  const Palette& pal = PaletteOf(program);
  // The hover cell is the lowest of the three, so its bottom edge is the sheet's height.
  Canvas c = KeyedSheet(kThumbWidth * slots, kThumbHoverY + kThumbHeight);
  Canvas sunrise(800, 600);
  if (withSunrise) PaintSunriseCg(sunrise, program);
  // Only the first slot can show the sunrise; the others get a null picture and so the plain card.
  for (int s = 0; s < slots; ++s) ThumbnailCells(c, font, pal, kThumbWidth * s, withSunrise && s == 0 ? &sunrise : nullptr);
  return StorePicture(name, c, 24);
}

// A page: the heading, back in its normal look and, for a group of two pages, the page
// number and the page button.
SamplePicture GalleryPage(const char* name, Program program, Font& font, const char* pageLine, const char* button) {
  const Palette& pal = PaletteOf(program);
  Canvas c = DrawExtrasBackdrop(pal, font, "CGギャラリー", nullptr);
  // Page line and button are null for a gallery of one page, which then shows only the heading and
  // back.
  if (pageLine) {
    font.CreateFont(18, false);
    c.ShadowText(font, 700, 70, Sjis(pageLine), 0xE8E8F0, 0x000000);
  }
  if (button) {
    font.CreateFont(kSmallLabel, false);
    DrawButtonFace(c, font, pal, CgGalleryLayoutOf(program).PageButton, button, 0);
  }
  DrawBackButton(c, font, pal, kBackRect.left, kBackRect.top, 0);
  return StorePicture(name, c, 24);
}

SamplePicture PageButtonSheet(const char* name, const char* label, const Palette& pal, Font& font) {
  // The first program's size is the right one here: only its gallery rows name these button
  // sheets.
  const Rect& at = CgGalleryLayoutOf(Program::First).PageButton;
  const int32_t w = at.right - at.left, h = at.bottom - at.top;
  Canvas c = KeyedSheet(w, 2 * h);
  font.CreateFont(kSmallLabel, false);
  // Normal look on top, hover below it, each h rows high.
  for (int look = 0; look < 2; ++look) DrawButtonFace(c, font, pal, Rect{0, h * look, w, h * (look + 1)}, label, look);
  return StorePicture(name, c, 24);
}

}  // namespace

std::vector<SamplePicture> DrawExtrasMenuPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  const OmakeMenuLayout& layout = OmakeMenuLayoutOf(program);
  const std::vector<const char*> labels = MenuLabels(program);
  Canvas menu = DrawExtrasBackdrop(pal, font, "おまけ", "見たい項目を選んでください");
  // The hover column starts where the normal one ends, so kOmakeItemHoverX is also the width of an
  // item cell, and twice that is the sheet's width. The item rows must end above kOmakeBackCellY,
  // where the back button's cells lie.
  Canvas parts = KeyedSheet(2 * kOmakeItemHoverX, kOmakeBackCellY + kBackHeight);
  for (size_t k = 0; k < labels.size(); ++k) {
    font.CreateFont(kItemLabel, false);
    DrawButtonFace(menu, font, pal, layout.Buttons[k], labels[k], 0);
    const int32_t y = kOmakeItemCellHeight * int32_t(k);
    // The parts sheet holds both looks, including the normal one already on the menu picture.
    for (int look = 0; look < 2; ++look)
      DrawButtonFace(parts, font, pal, Rect{kOmakeItemHoverX * look, y, kOmakeItemHoverX * (look + 1), y + kOmakeItemCellHeight},
                     labels[k], look);
  }
  DrawBackButton(menu, font, pal, kBackRect.left, kBackRect.top, 0);
  // Here the back button's two looks stand side by side; on the character select's and the
  // gallery's sheets they are stacked.
  for (int look = 0; look < 2; ++look) DrawBackButton(parts, font, pal, kOmakeBackHoverX * look, kOmakeBackCellY, look);
  return {StorePicture(OmakeMenu::kMenuPicture, menu, 24), StorePicture(OmakeMenu::kPartsPicture, parts, 24)};
}

std::vector<SamplePicture> DrawCgSelectPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  Canvas select = DrawExtrasBackdrop(pal, font, "CGギャラリー", "キャラクターを選んでください");
  const int32_t cell = CgSelectScreen::kCharacterCell;
  // The characters take two rows from the left, normal above hover, and back's cells stand to
  // their right. kBackCellX must therefore lie beyond the last character's cell.
  Canvas looks = KeyedSheet(CgSelectScreen::kBackCellX + kBackWidth, 2 * cell);
  for (int k = 0; k < CgSelectScreen::kCharacters; ++k) {
    // The same drawing goes to the button's place on the screen and to its cell, so swapping looks
    // does not shift the figure.
    Portrait(select, font, pal, CgSelectScreen::kButtonRects[k].left, CgSelectScreen::kButtonRects[k].top, k, false);
    Portrait(looks, font, pal, cell * k, 0, k, false);
    Portrait(looks, font, pal, cell * k, cell, k, true);
  }
  DrawBackButton(select, font, pal, kBackRect.left, kBackRect.top, 0);
  for (int look = 0; look < 2; ++look) DrawBackButton(looks, font, pal, CgSelectScreen::kBackCellX, kBackHeight * look, look);
  return {StorePicture(CgSelectScreen::kSelectPicture, select, 24), StorePicture(CgSelectScreen::kLooksPicture, looks, 24)};
}

std::vector<SamplePicture> DrawGalleryPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  const CgGalleryLayout& layout = CgGalleryLayoutOf(program);
  // The back sheet is made for either kind of gallery, before the split below.
  Canvas back = KeyedSheet(kBackWidth, 2 * kBackHeight);
  for (int look = 0; look < 2; ++look) DrawBackButton(back, font, pal, 0, kBackHeight * look, look);
  std::vector<SamplePicture> pictures{StorePicture(kGalleryBackPicture, back, 24)};
  // A layout that names its own page picture has a single page with its own thumbnail sheet, and
  // needs none of the shared pages or page buttons that follow.
  if (layout.PagePicture) {
    // One page of the program's own pictures.
    pictures.push_back(GalleryPage(layout.PagePicture, program, font, nullptr, nullptr));
    pictures.push_back(ThumbnailSheet(layout.ThumbnailPicture, layout.PageSizes[0], program, font, true));
    return pictures;
  }
  // Three backgrounds serve all groups: first of two pages, second of two, and a page on its own.
  // The content rows pick one for each page.
  pictures.push_back(GalleryPage(kGalleryFirstPage, program, font, "1 / 2", "次のページ"));
  pictures.push_back(GalleryPage(kGallerySecondPage, program, font, "2 / 2", "前のページ"));
  pictures.push_back(GalleryPage(kGallerySinglePage, program, font, nullptr, nullptr));
  pictures.push_back(PageButtonSheet(kGalleryNextButton, "次のページ", pal, font));
  pictures.push_back(PageButtonSheet(kGalleryPrevButton, "前のページ", pal, font));
  // The plain thumbnail sheet is shared by every page except the very first, so it needs as many
  // slots as the largest page: for sizes 12, 5 and 9 it gets 12.
  const int widest = *std::max_element(std::begin(layout.PageSizes), std::end(layout.PageSizes));
  pictures.push_back(ThumbnailSheet(kGallerySunriseThumbs, layout.PageSizes[0], program, font, true));
  pictures.push_back(ThumbnailSheet(kGalleryOtherThumbs, widest, program, font, false));
  return pictures;
}

// Writes one line for each page, with the page button as a fifth field only in groups of two
// pages. A two-page group gives two lines, the first naming the next button and the second the
// previous one.
std::string SampleGalleryRows() {
  const CgGalleryLayout& layout = CgGalleryLayoutOf(Program::First);
  std::string rows;
  for (int g = 0; g < layout.Groups; ++g) {
    // PageSizes holds kGalleryPages entries for each group in turn, so group 3's second page is at
    // 3 * kGalleryPages + 1. A size of 0 there means the group has one page.
    const bool two = layout.PageSizes[kGalleryPages * g + 1] > 0;
    for (int p = 0; p < (two ? 2 : 1); ++p) {
      const char* page = !two ? kGallerySinglePage : p == 0 ? kGalleryFirstPage : kGallerySecondPage;
      // Only group 0's first page uses the sunrise sheet, which was made with exactly that page's
      // number of slots.
      const char* thumbs = g == 0 && p == 0 ? kGallerySunriseThumbs : kGalleryOtherThumbs;
      rows += std::to_string(g) + " " + std::to_string(p) + " " + page + " " + thumbs;
      if (two) rows += std::string(" ") + (p == 0 ? kGalleryNextButton : kGalleryPrevButton);
      rows += "\n";
    }
  }
  return rows;
}
