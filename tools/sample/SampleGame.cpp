/*
 * Builds the whole game folder in one pass. The Draw and Make helpers return finished bytes in
 * memory, and WriteFile puts them under the folders the program's GameValues name. The first
 * failure stops the run with its reason in error, and files written before it stay on disk. The
 * order counts for the music: the closing rolls' tracks are written first, because their names
 * decide which of the music room's tracks are skipped. One Font serves all the drawing helpers
 * that need text, so its size is whatever the last user set.
 */
#include "tools/sample/SampleGame.h"

#include <bit>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/files/PathHelpers.h"
#include "engine/font/Font.h"
#include "games/GameValues.h"
#include "scenario/InterfaceNames.h"
#include "tools/pack/PackWriter.h"
#include "tools/sample/SampleChoices.h"
#include "tools/sample/SampleConfigAndMenu.h"
#include "tools/sample/SampleContent.h"
#include "tools/sample/SampleEpilogue.h"
#include "tools/sample/SampleHistory.h"
#include "tools/sample/SampleGallery.h"
#include "tools/sample/SampleMessageWindow.h"
#include "tools/sample/SampleMovie.h"
#include "tools/sample/SampleMuseum.h"
#include "tools/sample/SampleNotices.h"
#include "tools/sample/SampleRolls.h"
#include "tools/sample/SampleSaveLoad.h"
#include "tools/sample/SampleSounds.h"
#include "tools/sample/SampleStage.h"
#include "tools/sample/SampleStageModes.h"
#include "tools/sample/SampleStory.h"
#include "tools/sample/SampleTitle.h"

namespace fs = std::filesystem;

namespace {

// Writes to a ".part" file beside the target and renames it at the end, so a run that stops
// halfway never leaves a cut-off file under the real name. error may be null; the return value
// then carries the failure alone.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::error_code ec;
  // The result is not tested here: when the folder cannot be made, the stream below fails to open
  // and the write check reports it.
  fs::create_directories(path.parent_path(), ec);
  const fs::path temp = path.string() + ".part";
  {
    // The inner block exists to close the stream before the rename, since Windows may refuse to
    // rename a file that is still open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Without the flush, bytes still in the buffer would be written by the destructor, after the
    // check, and a full disk would go unnoticed.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + path.string();
      return false;
    }
  }
  // Replaces a file of the same name, so the sample can be made again over an older one.
  fs::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot write " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// A folder of the game values ("bgm\\", "system2\\") below the game folder.
fs::path FolderOf(const fs::path& game, std::string name) {
  // "bgm\\" becomes "bgm". The script archive depends on this: its path is made by adding ".dat"
  // to the folder's path, which must not end in a separator.
  if (!name.empty() && name.back() == '\\') name.pop_back();
  return game / name;
}

// kind must have exactly one bit set, because that bit's position is the index into Folders: a
// value of 4 has two trailing zero bits and picks Folders[2]. Zero would give 32.
fs::path DataFolderOf(const fs::path& game, const GameValues& values, DataFolderKind kind) {
  return FolderOf(game, values.Folders[size_t(std::countr_zero(uint32_t(kind)))]);
}

}  // namespace

bool MakeSampleGame(Program program, const fs::path& folder, std::string* error) {
  const GameValues values = GameValuesOf(program);

  // The system folder comes from the story's values, not from the Folders table the other kinds
  // use.
  const fs::path system = FolderOf(folder, values.Story.SystemFolder);
  Font font;
  std::vector<SamplePicture> pictures = DrawNoticePictures(program, font);
  // The list is complete before the loop starts, so all these pictures are drawn, in the order
  // written, before the first is appended, and nothing reaches the disk until the loop after this
  // one.
  for (std::vector<SamplePicture> more :
       {DrawTitlePictures(program, font), DrawMessageWindowPictures(program, font), DrawChoicePictures(program),
        DrawConfigPictures(program, font), DrawMenuDialogPictures(program, font),
        DrawSaveLoadPictures(program, font),
        DrawExtrasMenuPictures(program, font), DrawCgSelectPictures(program, font), DrawGalleryPictures(program, font),
        DrawSceneReplayPictures(program, font), DrawMuseumPictures(program, font), DrawMusicRoomPictures(program, font),
        DrawStaffPictures(program, font), {DrawDaySheet(program, font)}, DrawEpilogueSystemPictures(program, font)})
    pictures.insert(pictures.end(), more.begin(), more.end());
  for (const SamplePicture& picture : pictures)
    if (!WriteFile(system / picture.FileName, picture.Bmp, error)) return false;
  for (const SamplePicture& picture : DrawRollPictures(program, font)) {
    // An empty Bmp means the picture could not be stored in the bit depth asked for; written as it
    // is, it would become a file of no bytes.
    if (picture.Bmp.empty()) {
      if (error) *error = "cannot store " + picture.FileName + " in its depth";
      return false;
    }
    if (!WriteFile(system / picture.FileName, picture.Bmp, error)) return false;
  }
  // Joined to the game folder and not to system, since these names already carry their folder: the
  // first program's, even when the second program is built.
  for (const SamplePicture& picture : DrawBacklogPictures(program, font))
    if (!WriteFile(folder / picture.FileName, picture.Bmp, error)) return false;

  const std::vector<uint8_t> music = MakeTitleMusic(8.0);
  const std::vector<uint8_t> select = MakeSelectClick();
  const std::vector<uint8_t> back = MakeBackClick();
  // Empty bytes are the encoder's sign of failure. All three sounds are tested before the first is
  // written.
  if (music.empty() || select.empty() || back.empty()) {
    if (error) *error = "the Ogg Vorbis encoder failed";
    return false;
  }
  const fs::path effects = DataFolderOf(folder, values, kFolderSoundEffects);
  if (!WriteFile(DataFolderOf(folder, values, kFolderMusic) / kTitleMusic, music, error) ||
      !WriteFile(effects / kSelectSound, select, error) || !WriteFile(effects / kBackSound, back, error))
    return false;

  for (std::vector<SamplePicture> stage :
       {DrawStageBackgrounds(program), DrawStageModePictures(program), DrawEpilogueStagePictures(program)})
    for (const SamplePicture& picture : stage)
      if (!WriteFile(DataFolderOf(folder, values, kFolderPictures) / picture.FileName, picture.Bmp, error))
        return false;
  for (const SamplePicture& picture : DrawStageCharacters(program))
    if (!WriteFile(DataFolderOf(folder, values, kFolderCharacters) / picture.FileName, picture.Bmp, error))
      return false;
  const fs::path voices = DataFolderOf(folder, values, kFolderVoices);
  const fs::path musics = DataFolderOf(folder, values, kFolderMusic);
  // Whole paths are gathered with their bytes so that one loop can test and write sounds bound for
  // different folders.
  std::vector<std::pair<fs::path, std::vector<uint8_t>>> sounds = {
      {musics / kHarbourMusic, MakeHarbourMusic(9.6)}, {musics / kMemoryMusic, MakeMemoryMusic(8.0)},
      {voices / kFirstVoice, MakeVoiceLine(1.8, 240)}, {voices / kCodeVoice, MakeVoiceLine(1.2, 260)},
      {effects / kHornSound, MakeHorn()},             {effects / kWavesSound, MakeWaves(4.0)},
  };
  // Moving the bytes out is fine here: the returned list is a temporary that lives until the loop
  // ends and is not read again.
  for (auto& [name, bytes] : MakeEpilogueVoices(program)) sounds.push_back({voices / name, std::move(bytes)});
  for (const auto& [path, bytes] : sounds) {
    if (bytes.empty()) {
      if (error) *error = "the Ogg Vorbis encoder failed";
      return false;
    }
    if (!WriteFile(path, bytes, error)) return false;
  }
  // File names the closing rolls have put into the music folder. The extras' tracks go to the same
  // folder, where a second write under one of these names would replace the roll's music.
  std::set<std::string> rollMusic;
  for (const auto& [name, bytes] : MakeRollMusic(program)) {
    if (bytes.empty()) {
      if (error) *error = "the Ogg Vorbis encoder failed";
      return false;
    }
    if (!WriteFile(musics / name, bytes, error)) return false;
    rollMusic.insert(name);
  }
  // The music room's tracks but those the closing rolls play, and the extras' voices.
  for (const SampleSound& sound : SampleExtrasSounds()) {
    // Only music is skipped: a voice with the same name goes to another folder. The skip comes
    // before the empty test, so a track that is not needed cannot fail the run.
    if (!sound.Voice && rollMusic.count(sound.Name)) continue;
    if (sound.Ogg.empty()) {
      if (error) *error = "the Ogg Vorbis encoder failed";
      return false;
    }
    if (!WriteFile((sound.Voice ? voices : musics) / sound.Name, sound.Ogg, error)) return false;
  }

  // The text is written byte for byte; WriteFile opens in binary mode, so line ends stay as they
  // are in the string.
  const std::string content = SampleContentText(program);
  if (!WriteFile(folder / values.Content.FileName, std::vector<uint8_t>(content.begin(), content.end()), error))
    return false;

  const std::vector<uint8_t> movie = MakeSampleMovie(program);
  if (movie.empty()) {
    if (error) *error = "the movie encoder failed";
    return false;
  }
  if (!WriteFile(folder / kMovieFile, movie, error)) return false;

  // The scripts live only in the archive of their folder, so the sample reads loose
  // pictures and sounds and packed scripts alike.
  PackWriter pack;
  // Entries are stored under upper-case names, while the error message keeps the script's own
  // spelling.
  for (const SampleScript& script : SampleScripts(program)) {
    std::string entry = script.Name;
    MakeUpper(entry);
    if (!pack.Add(entry, script.Stored)) {
      if (error) *error = "cannot pack " + script.Name;
      return false;
    }
  }
  // ".dat" is added to the folder's own path, so the archive lies beside where the script folder
  // would be, and that folder itself is not created here.
  const fs::path scripts = DataFolderOf(folder, values, kFolderScripts);
  return WriteFile(scripts.string() + ".dat", pack.Build(), error);
}
