#include "tools/sample/SampleGame.h"

#include <fstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "tools/pack/PackWriter.h"
#include "tools/sample/SampleContent.h"
#include "tools/sample/SampleMovie.h"
#include "tools/sample/SamplePictures.h"
#include "tools/sample/SampleSounds.h"
#include "tools/sample/ScriptWriter.h"

namespace fs = std::filesystem;

namespace {

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path temp = path.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + path.string();
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot write " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }

}  // namespace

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

bool MakeSampleGame(Program program, const fs::path& folder, std::string* error) {
  const bool first = program == Program::First;
  const fs::path system = folder / (first ? "system" : "system2");
  for (const SamplePicture& picture : DrawSamplePictures(program))
    if (!WriteFile(system / picture.FileName, picture.Bmp, error)) return false;

  const std::vector<uint8_t> music = MakeTitleMusic(8.0);
  const std::vector<uint8_t> select = MakeSelectClick();
  const std::vector<uint8_t> back = MakeBackClick();
  if (music.empty() || select.empty() || back.empty()) {
    if (error) *error = "the Ogg Vorbis encoder failed";
    return false;
  }
  if (!WriteFile(folder / (first ? "bgm" : "bgm2") / "m02.ogg", music, error) ||
      !WriteFile(folder / (first ? "se" : "se2") / "se075.ogg", select, error) ||
      !WriteFile(folder / (first ? "se" : "se2") / "se076.ogg", back, error))
    return false;

  const std::string content = SampleContentText(program);
  if (!WriteFile(folder / SampleContentFileName(program), std::vector<uint8_t>(content.begin(), content.end()), error))
    return false;

  const std::vector<uint8_t> movie = MakeSampleMovie(program);
  if (movie.empty()) {
    if (error) *error = "the movie encoder failed";
    return false;
  }
  if (!WriteFile(folder / "op.mpg", movie, error)) return false;

  // The scripts live only in the archive of their folder, so the sample reads loose
  // pictures and sounds and packed scripts alike.
  PackWriter pack;
  const std::vector<uint8_t> start = SampleStartScript();
  if (!pack.Add("START.S", start)) {
    if (error) *error = "cannot pack start.s";
    return false;
  }
  return WriteFile(folder / (first ? "script.dat" : "script2.dat"), pack.Build(), error);
}
