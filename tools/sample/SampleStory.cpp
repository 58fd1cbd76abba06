#include "tools/sample/SampleStory.h"

#include "screens/InterfaceNames.h"
#include "tools/sample/SampleLook.h"
#include "tools/sample/ScriptWriter.h"

std::vector<uint8_t> SampleStartScript() {
  ScriptWriter s;
  s.SetMessageId(1);
  s.Text(Sjis("夜明け前の港町に、静かな霧が流れていた。"));
  s.Text(Sjis("＃ミオ"));
  s.SetMessageId(2);
  s.Text(Sjis("「……あれ、もう朝？　まだ灯台の明かりが見えるよ」"));
  s.SetMessageId(3);
  s.Text(Sjis("遠くで汽笛が鳴った。＄今日という日が、ゆっくりと始まろうとしている。"));
  s.End();
  return s.Stored();
}

std::vector<SampleScript> SampleScripts() { return {{kStartScript, SampleStartScript()}}; }
