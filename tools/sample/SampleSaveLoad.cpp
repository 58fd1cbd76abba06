#include "tools/sample/SampleSaveLoad.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/font/Font.h"
#include "screens/SlotPageLayout.h"
#include "tools/sample/Canvas.h"

namespace {


const char* kSideLabels[kSideButtons] = {"次のページ", "前のページ", "タイトルへ", "終了", "戻る"};

// A row or button: filled, framed, in its normal or hover look.
void Face(Canvas& c, const Palette& pal, const Rect& r, bool hover, uint32_t normalFill) {
  const uint32_t fill = hover ? MixRgb(pal.accent, 0xFFFFFF, 0.55) : normalFill;
  c.VerticalGradient(r.left, r.top, r.right, r.bottom, MixRgb(fill, 0xFFFFFF, 0.35), fill);
  c.FrameRect(r.left, r.top, r.right, r.bottom, hover ? pal.accent : MixRgb(pal.light, 0xFFFFFF, 0.4));
}

// What every page of a screen in one look shows: the heading, the ten rows (the date
// goes right of the slot number, the day further right), the thumbnail's frame and the
// side buttons.
std::unique_ptr<Canvas> PageBase(Program program, const Palette& pal, Font& font, bool save, bool hover) {
  const SlotPageLayout& layout = SlotPageLayoutOf(program);
  auto c = std::make_unique<Canvas>(800, 600);
  c->VerticalGradient(0, 0, 800, 600, pal.deep, MixRgb(pal.deep, pal.light, 0.55));
  font.CreateFont(32, false);
  c->ShadowText(font, 290, 28, Sjis(save ? "セーブ" : "ロード"), pal.accent, 0x000000);
  for (int r = 1; r <= kSlotRows; ++r) Face(*c, pal, SlotRowRect(r), hover, 0xE4E8F0);

  const Rect thumb{kThumbX - 2, kThumbY - 2, kThumbX + kThumbW + 2, kThumbY + kThumbH + 2};
  c->FillRect(thumb.left, thumb.top, thumb.right, thumb.bottom, MixRgb(pal.deep, 0x000000, 0.4));
  c->FrameRect(thumb.left, thumb.top, thumb.right, thumb.bottom, pal.accent);
  font.CreateFont(16, false);
  c->CentredText(font, kThumbX + kThumbW / 2, kThumbY + kThumbH / 2 - 8, "NO DATA", MixRgb(pal.light, 0xFFFFFF, 0.3));

  font.CreateFont(18, false);
  for (int k = 0; k < kSideButtons; ++k) {
    const Rect& r = layout.SideDrawRects[k];
    Face(*c, pal, r, hover, MixRgb(pal.deep, pal.light, 0.6));
    c->CentredText(font, (r.left + r.right) / 2, (r.top + r.bottom) / 2 - 9, Sjis(kSideLabels[k]),
                   hover ? pal.deep : 0xF0F0F0);
  }
  return c;
}

// One page: the base with the page's slot numbers.
SamplePicture Page(const Palette& pal, Font& font, Canvas& base, bool save, int page, bool hover) {
  Canvas c(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    std::memcpy(c.Pixels().Row(y), base.Pixels().Row(y), 800 * sizeof(uint32_t));
  font.CreateFont(20, false);
  char label[32];
  std::snprintf(label, sizeof label, "%02d - %02d", 10 * page + 1, 10 * page + 10);
  c.ShadowText(font, 670, 70, label, 0xF0F0F0, 0x000000);
  for (int r = 1; r <= kSlotRows; ++r) {
    std::snprintf(label, sizeof label, "No.%02d", 10 * page + r);
    c.Text(font, SlotRowRect(r).left + 12, SlotRowRect(r).top + 10, label, pal.deep);
  }
  char name[32];
  std::snprintf(name, sizeof name, "%s_%02d_%02d_%s.bmp", save ? "save" : "load", 10 * page + 1, 10 * page + 10,
                hover ? "maus" : "off");
  return StorePicture(name, c, 24);
}

// The box, drawn by its opacity: a panel with its question, room for the two buttons.
SamplePicture ConfirmBox(const Palette& pal, Font& font) {
  Canvas c(kConfirmCell.right, kConfirmCell.bottom);
  c.VerticalGradient(0, 0, c.Width(), c.Height(), MixRgb(pal.light, 0xFFFFFF, 0.2), pal.deep, 0xE8);
  c.FrameRect(0, 0, c.Width(), c.Height(), pal.accent, 0xFF);
  font.CreateFont(20, false);
  c.CentredText(font, c.Width() / 2, 14, Sjis("よろしいですか？"), 0xFFFFFF);
  return StorePicture("confirm_base.bmp", c, 32);
}

// Yes (70 wide) and No (130 wide) side by side, their normal looks on the top row and
// their hover looks 26 rows down.
SamplePicture ConfirmButtons(const Palette& pal, Font& font) {
  Canvas c(200, 52);
  font.CreateFont(18, false);
  const Rect yes{0, 0, 70, 26}, no{70, 0, 200, 26};
  for (bool hover : {false, true}) {
    const int32_t y = hover ? 26 : 0;
    for (const auto& [r, text] : {std::pair{yes, "はい"}, std::pair{no, "いいえ"}}) {
      const Rect at{r.left, r.top + y, r.right, r.bottom + y};
      Face(c, pal, at, hover, MixRgb(pal.deep, pal.light, 0.6));
      c.CentredText(font, (at.left + at.right) / 2, at.top + 4, Sjis(text), hover ? pal.deep : 0xFFFFFF);
    }
  }
  return StorePicture("confirm_p.bmp", c, 24);
}

// The days of the story, one column of 27 cells drawn by their opacity: day 0 is the
// prologue, day d the d-th day.
SamplePicture DayNames(const Palette& pal, Font& font) {
  Canvas c(kDayCellW, kDayCellH * kDaysPerColumn);
  font.CreateFont(16, false);
  for (int d = 0; d < kDaysPerColumn; ++d) {
    const int32_t y = kDayCellH * d;
    c.FillRect(2, y + 2, kDayCellW - 2, y + kDayCellH - 2, pal.deep, 0xA0);
    char label[32];
    if (d == 0)
      std::snprintf(label, sizeof label, "%s", Sjis("プロローグ").c_str());
    else
      std::snprintf(label, sizeof label, "%s%d%s", Sjis("第").c_str(), d, Sjis("日").c_str());
    c.CentredText(font, kDayCellW / 2, y + 2, label, pal.accent);
  }
  return StorePicture("day_data.bmp", c, 32);
}

}  // namespace

std::vector<SamplePicture> DrawSaveLoadPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  std::vector<SamplePicture> pictures;
  for (bool save : {false, true})
    for (bool hover : {false, true}) {
      const std::unique_ptr<Canvas> base = PageBase(program, pal, font, save, hover);
      for (int page = 0; page < kSlotPages; ++page) pictures.push_back(Page(pal, font, *base, save, page, hover));
    }
  pictures.push_back(ConfirmBox(pal, font));
  pictures.push_back(ConfirmButtons(pal, font));
  if (const char* days = SlotPageLayoutOf(program).DayNamesPicture) {
    pictures.push_back(DayNames(pal, font));
    pictures.back().FileName = days;
  }
  return pictures;
}
