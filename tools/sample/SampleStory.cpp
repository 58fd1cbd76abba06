#include "tools/sample/SampleStory.h"

#include "engine/core/AppMode.h"
#include "scenario/InterfaceNames.h"
#include "tools/sample/SampleLook.h"
#include "tools/sample/SampleStage.h"
#include "tools/script/ScriptWriter.h"

namespace {

// The two characters on the stage: the first at the left, the second at the right.
void PlaceCharacters(ScriptWriter& s, uint8_t firstFace, uint8_t secondFace) {
  s.LoadCharImage(2, kFirstCharacter);
  s.LoadCharImage(3, kSecondCharacter);
  s.PlaceChar(2, firstFace, kFirstCharacterX, 0);
  s.PlaceChar(3, secondFace, kSecondCharacterX, 0);
}

std::vector<uint8_t> SampleHarborScript(Program program) {
  ScriptWriter s(program);
  // Dusk on the promenade: the sky darkens from the top, the two stand in front of it.
  s.LoadImage(1, kPromenadePicture);
  s.Gradient();
  PlaceCharacters(s, 3, 4);
  s.SetMessageId(5);
  s.Text(Sjis("＃ミオ"));
  s.Text(Sjis("「行こう。船が出るまで、あと少しだけ」"));
  // A memory: black, then the sunrise of that day in a warm tint, to its own music.
  s.StopSe();
  s.Fill(1, 0x000000);
  s.LoadImage(1, kSunriseCg);
  s.Tint(72, 255, 190, 120);
  s.FadeInBgm(3000, kMemoryMusic);
  s.SetMessageId(6);
  s.Text(Sjis("霧の向こうで、灯台の光がゆっくりと消えていった。"));
  s.FadeOutBgm(2000);
  s.End();
  return s.Stored();
}

}  // namespace

std::vector<uint8_t> SampleStartScript(Program program) {
  ScriptWriter s(program);
  s.SetMode(ModeMovie);  // the opening movie
  // The harbour at dawn, its music and the waves, and the two characters.
  s.PlayBgm(kHarbourMusic, true);
  s.LoadImage(1, kHarbourPicture);
  PlaceCharacters(s, 0, 1);
  s.PlaySe(2, kWavesSound, true);
  s.SetMessageId(1);
  s.Text(Sjis("夜明け前の港町に、静かな霧が流れていた。"));
  s.Text(Sjis("＃ミオ"));
  s.SetMessageId(2);
  s.PlayVoice(kFirstVoice, false);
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
  s.PlaySe(0, kHornSound, false);
  s.SetMessageId(4);
  s.Text(Sjis("続いて汽笛が鳴った。＄今日という日が、ゆっくりと始まろうとしている。"));
  s.FadeOutBgm(1500);
  s.Chain(kSampleSecondScript);
  return s.Stored();
}

std::vector<SampleScript> SampleScripts(Program program) {
  return {{kStartScript, SampleStartScript(program)}, {kSampleSecondScript, SampleHarborScript(program)}};
}
