/*
 * Paints the pictures of the configuration screen and of the in-game menu, placing each control by
 * the rectangles in ConfigLayout and MenuDialog, so a layout change moves the art with it. A
 * screen's base carries the buttons in their normal look, and a separate sheet repeats them in
 * each look. Both are drawn with the same DrawButtonFace call and the same label table, which
 * keeps a cell matching the spot it replaces. The font is shared state: each picture sets the
 * height it needs before it writes text.
 */
#include "tools/sample/SampleConfigAndMenu.h"

#include "engine/font/Font.h"
#include "screens/ConfigLayout.h"
#include "screens/ConfigScreen.h"
#include "screens/MenuDialog.h"
#include "tools/sample/Canvas.h"

namespace {

// Ground of the two 24-bit look sheets, which are stored without an opacity byte; what no button
// face covers keeps this colour.
constexpr uint32_t kKeyGreen = 0x00FF00;
constexpr int32_t kLabelSize = 16;

// The values count: they go to DrawButtonFace as the look, and MenuCells multiplies the cell
// height by them, so kSelected lands in the third row.
enum Look { kNormal, kHover, kSelected };

// Indexed like ConfigLayout's ButtonRects. The rows start at 0 (screen), 2 (text speed), 7 (skip)
// and 9 (auto); 11 to 13 stand apart without a heading.
const char* kConfigLabels[kConfigButtonCount] = {"ウィンドウ", "フルスクリーン", "1", "2", "3", "4", "5",
                                                 "すべて", "既読のみ", "オン", "オフ", "タイトルへ", "終了",
                                                 "戻る"};

SamplePicture ConfigBase(Program program, const Palette& pal, Font& font) {
  const ConfigLayout& layout = ConfigLayoutOf(program);
  Canvas c(800, 600);
  c.VerticalGradient(0, 0, 800, 600, pal.deep, MixRgb(pal.deep, pal.light, 0.6));
  font.CreateFont(32, false);
  c.ShadowText(font, 400, 40, Sjis("設定"), pal.accent, 0x000000);
  c.FillRect(20, 96, 780, 98, MixRgb(pal.accent, pal.deep, 0.4));

  // The sliders: a label, a track for the knob, and room for the value.
  const char* sliders[kConfigSliderCount] = {"ボイス１", "ボイス２", "ボイス３", "ボイス４", "ボイス５",
                                             "ボイス６", "ボイス７", "音楽", "効果音"};
  font.CreateFont(18, false);
  for (int i = 0; i < kConfigSliderCount; ++i) {
    const Rect& r = layout.SliderRects[i];
    c.ShadowText(font, 100, r.top + 7, Sjis(sliders[i]), 0xF0F0F0, 0x000000);
    // The track is six pixels high around the middle of the slider's rectangle.
    const int32_t mid = (r.top + r.bottom) / 2;
    c.FillRect(r.left, mid - 3, r.right, mid + 3, MixRgb(pal.deep, 0x000000, 0.4));
    c.FrameRect(r.left, mid - 3, r.right, mid + 3, MixRgb(pal.light, 0xFFFFFF, 0.3));
    // Eleven ticks from end to end. The - 1 puts tick 10 on the last column, r.right - 1, instead
    // of one past it. Ticks 0, 5 and 10 are six pixels long, the others three.
    for (int32_t t = 0; t <= 10; ++t) {
      const int32_t x = r.left + t * (r.right - r.left - 1) / 10;
      c.FillRect(x, mid + 5, x + 1, mid + (t % 5 == 0 ? 11 : 8), MixRgb(pal.light, 0xFFFFFF, 0.3));
    }
  }

  // The choices: a heading above each row, and every button in its normal look.
  const char* headings[4] = {"画面", "文字の速さ", "スキップ", "オート"};
  // The heading sits 28 pixels above the first button of its row, hence the button indices 0, 2, 7
  // and 9.
  for (int row = 0; row < 4; ++row)
    c.ShadowText(font, 650, layout.ButtonRects[row == 0 ? 0 : row == 1 ? 2 : row == 2 ? 7 : 9].top - 28,
                 Sjis(headings[row]), 0xF0F0F0, 0x000000);
  // Back from the headings' 18 to the button size, the same one ConfigCells uses.
  font.CreateFont(kLabelSize, false);
  for (int b = 0; b < kConfigButtonCount; ++b) DrawButtonFace(c, font, pal, layout.ButtonRects[b], kConfigLabels[b], kNormal);
  return StorePicture(ConfigScreen::kBasePicture, c, 24);
}

// Every button's three looks, each where the screen takes its cell.
SamplePicture ConfigCells(Program program, const Palette& pal, Font& font) {
  const ConfigLayout& layout = ConfigLayoutOf(program);
  Canvas c(800, 600);
  c.FillRect(0, 0, 800, 600, kKeyGreen);
  font.CreateFont(kLabelSize, false);
  for (int b = 0; b < kConfigButtonCount; ++b)
    for (Look look : {kNormal, kHover, kSelected}) {
      // Translated by name, so Look and ConfigLook need not share their numbering.
      const ConfigLook as = look == kNormal ? ConfigLook::Normal : look == kHover ? ConfigLook::Hover : ConfigLook::Selected;
      DrawButtonFace(c, font, pal, ConfigCellOf(layout.ButtonRects[b], as), kConfigLabels[b], look);
    }
  return StorePicture(ConfigScreen::kButtonPicture, c, 24);
}

// The ten digits and the knob, drawn by their opacity.
SamplePicture ConfigParts(const Palette& pal, Font& font) {
  Canvas c(kConfigDigitWidth * 10, kConfigKnobCell.bottom);
  font.CreateFont(18, false);
  for (int d = 0; d < 10; ++d) {
    const Rect cell = ConfigDigitCell(d);
    // A one-character C string; digits are ASCII and need no Sjis conversion.
    const char digit[2] = {static_cast<char>('0' + d), 0};
    c.ShadowText(font, (cell.left + cell.right) / 2, 0, digit, 0xFFFFFF, 0x000000);
  }
  // Dividing by 2.0 keeps the half pixel when the cell's edges add up to an odd number.
  const double cx = (kConfigKnobCell.left + kConfigKnobCell.right) / 2.0;
  const double cy = (kConfigKnobCell.top + kConfigKnobCell.bottom) / 2.0;
  // Back to front, as each disc blends over the last: the shadow one pixel lower at 110 of 255,
  // the knob, then a highlight up and to the left.
  c.Disc(cx, cy + 1, 13, 0x000000, 110);  // its shadow
  c.Disc(cx, cy, 12, pal.accent);
  c.Disc(cx - 3, cy - 4, 5, MixRgb(pal.accent, 0xFFFFFF, 0.6));
  return StorePicture(ConfigScreen::kPartsPicture, c, 32);
}

const char* kMenuLabels[MenuDialog::kButtonCount] = {"タイトルに戻る", "ゲームに戻る"};

// A menu button's rectangle in its cell: as wide as the button, a cell's rows tall.
Rect MenuFace(int button, int32_t x, int32_t y) {
  // Only the width comes from the button's rectangle. Panel and sheet both use this height, so
  // their faces have the same size.
  const Rect& r = MenuDialog::kButtonRects[button];
  return Rect{x, y, x + r.right - r.left, y + MenuDialog::kCellHeight};
}

SamplePicture MenuPanel(const Palette& pal, Font& font) {
  const Rect& p = MenuDialog::kPanelSource;
  Canvas c(p.right, p.bottom);
  // The ground is partly see-through (216 of 255), while both frames are fully opaque.
  c.VerticalGradient(0, 0, p.right, p.bottom, MixRgb(pal.light, pal.deep, 0.3), pal.deep, 0xD8);
  c.FrameRect(0, 0, p.right, p.bottom, pal.accent, 0xFF);
  c.FrameRect(2, 2, p.right - 2, p.bottom - 2, MixRgb(pal.accent, pal.deep, 0.5), 0xFF);
  font.CreateFont(kLabelSize, false);
  for (int b = 0; b < MenuDialog::kButtonCount; ++b) {
    const Rect& r = MenuDialog::kButtonRects[b];
    // Button rectangles are measured from the same origin as the panel's position, so that
    // position is taken off: a button 30 right of kPanelX is drawn at column 30.
    DrawButtonFace(c, font, pal, MenuFace(b, r.left - MenuDialog::kPanelX, r.top - MenuDialog::kPanelY), kMenuLabels[b], kNormal);
  }
  return StorePicture(MenuDialog::kPanelPicture, c, 32);
}

SamplePicture MenuCells(const Palette& pal, Font& font) {
  const Rect& last = MenuDialog::kButtonRects[MenuDialog::kButtonCount - 1];
  // Wide enough for the last column's button, with one row for each look.
  Canvas c(MenuDialog::kCellColumns[MenuDialog::kButtonCount - 1] + last.right - last.left, 3 * MenuDialog::kCellHeight);
  c.FillRect(0, 0, c.Width(), c.Height(), kKeyGreen);
  font.CreateFont(kLabelSize, false);
  for (int b = 0; b < MenuDialog::kButtonCount; ++b)
    for (Look look : {kNormal, kHover, kSelected})
      DrawButtonFace(c, font, pal, MenuFace(b, MenuDialog::kCellColumns[b], MenuDialog::kCellHeight * look), kMenuLabels[b], look);
  return StorePicture(MenuDialog::kButtonPicture, c, 24);
}

}  // namespace

// The font comes back at a height set for these pictures; a caller that goes on writing text must
// set its own.
std::vector<SamplePicture> DrawConfigPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  return {ConfigBase(program, pal, font), ConfigCells(program, pal, font), ConfigParts(pal, font)};
}

std::vector<SamplePicture> DrawMenuDialogPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  return {MenuPanel(pal, font), MenuCells(pal, font)};
}
