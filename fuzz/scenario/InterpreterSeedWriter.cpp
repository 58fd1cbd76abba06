// Writes seeds for the interpreter fuzzers: the first program's into DIR, the second's
// into DIR/interpreter2. A script of every command of the program, with and without
// replay mode, messages of every markup, the stage and sound commands, and a loop.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/script/ScriptWriter.h"

namespace {

void Put(const std::filesystem::path& path, uint8_t control, const ScriptWriter& w) {
  std::ofstream out(path, std::ios::binary);
  out.put(char(control));
  const std::vector<uint8_t> plain = w.Plain();
  out.write(reinterpret_cast<const char*>(plain.data()), std::streamsize(plain.size()));
}

ScriptWriter EveryCommand(Program program) {
  ScriptWriter w(program);
  auto top = w.Here();
  auto skip = w.NewLabel();
  w.SetMessageId(1);
  w.Text("\x81\x94name");
  w.Text("#s30#\x82\xA0<\x8A\xBF<\x82\xA9>\x81\xE8" "07\x81\x90" "abc\x81\x42");
  // The window's codes, one without its end, and a ruby without its end.
  w.Text("#f(2)[7]#a#b(2)se01#b#v(0)mio0001#c#p(2)[0]400:(3)[1]200#d<e<f#s");
  w.SetVar(1, 5);
  w.AddVar(1, -1);
  for (auto c : {ScriptWriter::Equal, ScriptWriter::NotEqual, ScriptWriter::Greater, ScriptWriter::Less,
                 ScriptWriter::GreaterEqual, ScriptWriter::LessEqual})
    w.If(c, 1, 3, skip);
  w.Place(skip);
  w.Wait(10);
  w.WaitClick();
  w.BeginChoices();
  w.AddChoice("a", top);
  w.AddChoice("b", skip);
  w.Select(2);
  w.UnlockScene(1, 2);
  w.SetRouteFlag(3);
  w.IfRouteFlag(3, skip);
  w.SetDay(4);
  w.SetScriptFlag(2);
  w.ShowDay(9);
  w.IfRoutePoints(0, 0, skip);
  w.IfRoutesDone(skip);
  w.IfRoutesDoneAndPoints(skip);
  w.SetMark(1);
  w.LoadImage(1, "bg.bmp");
  w.LoadCharImage(2, "ch.bmp");
  w.PlaceChar(2, 7, 400, 0);
  w.Fill(3, 0x123456);
  w.Tint(128, 10, 20, 30);
  w.Gradient();
  w.CreateFrame(20, 64, 32);
  w.CopyRect(20, -4, 2, 3, 0, 0, 90, 40);
  w.ClearChars();
  w.PlayBgm("m01.ogg", true);
  w.DuckBgm();
  w.FadeInBgm(0, "m02.ogg");
  w.FadeOutBgm(300);
  w.StopBgm();
  w.PlayVoice("mio0001.ogg", false);
  w.PlaySe(2, "se01.ogg", true);
  w.StopSe();
  w.SetMode(18);
  if (program == Program::First) {
    w.IfReplay(skip);
    w.EndReplay();
  }
  w.Chain("next.s");
  w.End();
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_interpreter_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const std::filesystem::path second = dir / "interpreter2";
  std::filesystem::create_directories(second);
  ScriptWriter loop;
  loop.Goto(loop.Here());
  for (const auto& [folder, program] : {std::pair{dir, Program::First}, std::pair{second, Program::Second}}) {
    Put(folder / "every", 0, EveryCommand(program));
    Put(folder / "every-replay", 1, EveryCommand(program));
    Put(folder / "loop", 0, loop);
  }
  return 0;
}
