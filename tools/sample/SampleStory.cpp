#include "tools/sample/SampleStory.h"

#include <utility>

#include "engine/core/AppMode.h"
#include "games/GameValues.h"
#include "scenario/InterfaceNames.h"
#include "tools/sample/SampleChoices.h"
#include "tools/sample/SampleLook.h"
#include "tools/sample/SampleMessageWindow.h"
#include "tools/sample/SampleMuseum.h"
#include "tools/sample/SampleRolls.h"
#include "tools/sample/SampleStage.h"
#include "tools/sample/SampleStageModes.h"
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
  s.Transition(39, 1000);
  s.SetMessageId(5);
  s.Text(Sjis("＃ミオ"));
  s.Text(Sjis("「行こう。船が出るまで、あと少しだけ」"));
  // A memory: black, then the sunrise of that day in a warm tint, to its own music.
  s.StopSe();
  s.Fill(1, 0x000000);
  s.Transition(68, 800);
  s.LoadImage(1, kSunriseCg);
  s.Tint(72, 255, 190, 120);
  s.Transition(68, 1500);
  s.FadeInBgm(3000, kMemoryMusic);
  s.SetMessageId(6);
  s.Text(Sjis("霧の向こうで、灯台の光がゆっくりと消えていった。"));
  // Remembered, the dawn and the dusk can be replayed from the extras; and in the first
  // program the sample's one ending, reached from here, opens the staff screen (the
  // second program's museum is never reached, and there the flag is the epilogue's skip).
  for (uint8_t scene : kSampleScenes) s.UnlockScene(kSampleSceneGroup, scene);
  if (program == Program::First) s.SetRouteFlag(kSampleStaffRouteFlag);
  s.FadeOutBgm(2000);
  s.Chain(kSampleChoiceScript);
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
  s.Transition(4, 1000);  // the composed stage fades in over the movie's black
  s.SetMessageId(1);
  s.Text(Sjis("夜明け前の港町に、静かな霧が流れていた。"));
  s.Text(Sjis("＃ミオ"));
  s.SetMessageId(2);
  s.PlayVoice(kFirstVoice, false);
  s.Text(Sjis("「……あれ、もう朝？　まだ灯台の明かりが見えるよ」"));
  // What the message window does with its text: the second character's face changed by a
  // code, a ruby, a special glyph, a voice started in the middle of a line, a taller word,
  // a line too long for one row, and a pause until the player clicks.
  s.Text(Sjis("＃カイ"));
  s.SetMessageId(10);
  s.Text(Sjis("「#f(3)[2]#えっ、<灯台<とうだい>がまだ点いてる？　もう夜明けなのに」"));
  s.SetMessageId(11);
  s.Text(Sjis("ミオは小さく笑って、海のほうを指さした。∬00"));
  s.Text(Sjis("＃ミオ"));
  s.SetMessageId(12);
  s.Text(Sjis("「ほら、見て。") + "#v(0)" + kCodeVoice + "#" + Sjis("#s32#あれ#s24#が、わたしたちの船」"));
  s.SetMessageId(13);
  s.Text(Sjis("港の朝はいつも静かだ。けれど今日は胸の奥がざわめいて、言葉にならない予感が、波のように寄せては返していた。"));
  s.WaitClick();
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

// Where the start-from menu's second place begins: the morning after.
std::vector<uint8_t> SampleFirstDayScript(Program program) {
  ScriptWriter s(program);
  s.PlayBgm(kHarbourMusic, true);
  s.LoadImage(1, kHarbourPicture);
  s.Transition(68, 1000);  // a cross-fade
  s.SetMessageId(40);
  s.Text(Sjis("次の朝。港には、もう昨日の船の姿はなかった。"));
  s.End();
  return s.Stored();
}

std::vector<SampleScript> SampleScripts(Program program) {
  std::vector<SampleScript> scripts = {{kStartScript, SampleStartScript(program)},
                                       {kSampleSecondScript, SampleHarborScript(program)},
                                       {kSampleChoiceScript, SampleChoiceScript(program)},
                                       {kSampleNightScript, SampleNightScript(program)},
                                       {kSampleEndingScript, SampleEndingScript(program)},
                                       {GameValuesOf(program).Story.StartMenuEntries[1].Script,
                                        SampleFirstDayScript(program)}};
  for (SampleScript& scene : SampleSceneScripts(program)) scripts.push_back(std::move(scene));
  return scripts;
}
