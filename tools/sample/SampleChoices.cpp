#include "tools/sample/SampleChoices.h"

#include <algorithm>

#include "engine/core/AppMode.h"
#include "scenario/SystemPictures.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleStageModes.h"
#include "tools/script/ScriptWriter.h"

namespace {

struct BarSheet {
  int32_t width, rows, pitch;
};
// The first program's bars are 534 wide in three rows 41 apart, the second's 545 wide in
// two rows 40 apart.
constexpr BarSheet kBarSheets[] = {{534, 3, 41}, {545, 2, 40}};
constexpr int32_t kBarHeight = 40;
// The start-from menu takes its bars from the same sheet: 640 x 60, the normal one from
// the top and the hover one from row 60. They lie under the choices' bars, which cover
// their left part.
constexpr int32_t kMenuBarWidth = 640, kMenuBarHeight = 60;

}  // namespace

std::vector<SamplePicture> DrawChoicePictures(Program program) {
  const Palette& pal = PaletteOf(program);
  const BarSheet& sheet = kBarSheets[static_cast<size_t>(program)];
  Canvas c(kMenuBarWidth, std::max(sheet.pitch * (sheet.rows - 1) + kBarHeight, 2 * kMenuBarHeight));
  const uint32_t tops[3] = {0xF4F4F8, MixRgb(pal.accent, 0xFFFFFF, 0.5), pal.accent};
  for (int r = 0; r < 2; ++r) {
    const int32_t y = r * kMenuBarHeight;
    c.VerticalGradient(0, y, kMenuBarWidth, y + kMenuBarHeight, MixRgb(tops[2 * r], pal.deep, 0.3),
                       MixRgb(tops[2 * r], pal.deep, 0.6));
    c.FrameRect(0, y, kMenuBarWidth, y + kMenuBarHeight, tops[2 * r]);
  }
  for (int r = 0; r < sheet.rows; ++r) {
    const int32_t y = r * sheet.pitch;
    c.VerticalGradient(0, y, sheet.width, y + kBarHeight, tops[r], MixRgb(tops[r], pal.light, 0.35), 0xD8);
    c.FrameRect(0, y, sheet.width, y + kBarHeight, pal.deep, 0xFF);
  }
  return {StorePicture(kSelectBasePicture, c, 32)};
}

std::vector<uint8_t> SampleChoiceScript(Program program) {
  ScriptWriter s(program);
  s.Text(Sjis("＃ミオ"));
  s.SetMessageId(20);
  s.Text(Sjis("「船が出るまで、どこで待とうか？」"));
  const ScriptWriter::Label lighthouse = s.NewLabel(), market = s.NewLabel(), harbour = s.NewLabel();
  const ScriptWriter::Label meet = s.NewLabel();
  // At this choice the first day is reached: the second program's next new game asks
  // where to start.
  s.UnlockScene(1, 0);
  s.BeginChoices();
  s.AddChoice(Sjis("灯台へ行く"), lighthouse);
  s.AddChoice(Sjis("市場へ行く"), market);
  s.AddChoice(Sjis("港で待つ"), harbour);
  s.Select(0);
  s.Place(lighthouse);
  s.SetVar(1, 1);
  s.SetMessageId(21);
  s.Text(Sjis("灯台の螺旋階段を上ると、海の向こうに朝日が見えた。"));
  s.Goto(meet);
  s.Place(market);
  s.SetVar(1, 2);
  s.SetMessageId(22);
  s.Text(Sjis("市場には、漁から戻った船の魚が並んでいた。"));
  s.Goto(meet);
  s.Place(harbour);
  s.SetVar(1, 3);
  s.SetMessageId(23);
  s.Text(Sjis("港のベンチに座って、出航を告げる汽笛を待った。"));
  s.Place(meet);
  s.Text(Sjis("＃ミオ"));
  s.SetMessageId(24);
  s.Text(Sjis("「結局、みんなここに戻ってきちゃうね」"));
  // What stays with the player is what the route points say.
  const ScriptWriter::Label bright = s.NewLabel(), lively = s.NewLabel(), after = s.NewLabel();
  s.IfRoutePoints(0, 2, bright);
  s.IfRoutePoints(1, 2, lively);
  s.SetMessageId(25);
  s.Text(Sjis("どこへ行くとも決めないまま、朝が来ていた。"));
  s.Goto(after);
  s.Place(bright);
  s.SetMessageId(26);
  s.Text(Sjis("灯台から見た朝日が、まだ目に残っている。"));
  s.Goto(after);
  s.Place(lively);
  s.SetMessageId(27);
  s.Text(Sjis("市場のにぎわいが、まだ耳に残っている。"));
  s.Place(after);
  s.SetMessageId(28);
  s.Text(Sjis("ここまでのことを、少し振り返ってみよう。"));
  s.SetMode(ModeBacklog);
  s.SetMessageId(29);
  s.Text(Sjis("霧が晴れて、船が港を出ていく。"));
  s.Chain(kSampleNightScript);
  return s.Stored();
}

const char* SampleChoicePoints() {
  // The lighthouse and the market each raise a counter of their own by 2, waiting at the
  // harbour raises both by 1.
  return "0 1  2 0 0 0 0 0 0 0 0 0 0 0\n"
         "0 2  0 2 0 0 0 0 0 0 0 0 0 0\n"
         "0 3  1 1 0 0 0 0 0 0 0 0 0 0\n";
}
