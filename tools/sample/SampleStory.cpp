#include "tools/sample/SampleStory.h"

#include "engine/core/AppMode.h"
#include "scenario/InterfaceNames.h"
#include "tools/sample/SampleLook.h"
#include "tools/script/ScriptWriter.h"

namespace {

std::vector<uint8_t> SampleHarborScript(Program program) {
  ScriptWriter s(program);
  s.SetMessageId(5);
  s.Text(Sjis("＃ミオ"));
  s.Text(Sjis("「行こう。船が出るまで、あと少しだけ」"));
  s.SetMessageId(6);
  s.Text(Sjis("霧の向こうで、灯台の光がゆっくりと消えていった。"));
  s.End();
  return s.Stored();
}

}  // namespace

std::vector<uint8_t> SampleStartScript(Program program) {
  ScriptWriter s(program);
  s.SetMode(ModeMovie);  // the opening movie
  s.SetMessageId(1);
  s.Text(Sjis("夜明け前の港町に、静かな霧が流れていた。"));
  s.Text(Sjis("＃ミオ"));
  s.SetMessageId(2);
  s.Text(Sjis("「……あれ、もう朝？　まだ灯台の明かりが見えるよ」"));
  // The harbour bell: variable 0 counts its strokes down.
  s.SetVar(0, 3);
  ScriptWriter::Label bell = s.Here(), rung = s.NewLabel();
  s.SetMessageId(3);
  s.Text(Sjis("遠くで鐘がひとつ鳴った。"));
  s.AddVar(0, -1);
  s.If(ScriptWriter::LessEqual, 0, 0, rung);
  s.Goto(bell);
  s.Place(rung);
  s.Wait(1000);
  s.SetMessageId(4);
  s.Text(Sjis("続いて汽笛が鳴った。＄今日という日が、ゆっくりと始まろうとしている。"));
  s.Chain(kSampleSecondScript);
  return s.Stored();
}

std::vector<SampleScript> SampleScripts(Program program) {
  return {{kStartScript, SampleStartScript(program)}, {kSampleSecondScript, SampleHarborScript(program)}};
}
