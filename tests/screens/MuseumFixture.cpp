/*
 * Builds the game folder the extras tests run on and moves a session through its screens.
 * ExtrasFolder hands Folder a callback that writes the sounds, the pictures and the content file,
 * and then lets the caller add its own; Start runs a session on the result. Pictures are painted
 * at the rectangles the screens themselves report, in colours from the header's functions, so a
 * test can compare a shown pixel with the same function. One table of sounds serves both the
 * writing of the files and the naming of an open player by its length.
 */
#include "tests/screens/MuseumFixture.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/ModeTable.h"
#include "engine/sound/SoundPlayers.h"
#include "tools/sample/SampleLook.h"

namespace museum_test {
namespace {

std::vector<uint8_t> Bmp(Canvas& c) { return EncodeBmp(c.Pixels(), 24); }

void Fill(Canvas& c, const Rect& r, uint32_t rgb) { c.FillRect(r.left, r.top, r.right, r.bottom, rgb); }

// Whatever no cell covers stays in the key colour, so a screen that reads beside a cell shows a
// colour no cell has.
Canvas Keyed(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.FillRect(0, 0, w, h, kKeyGreen);
  return c;
}

// Every sound the fixture writes has a length of its own, which tells its player apart.
struct Sound {
  std::string folder;  // "bgm" or "voice"
  std::string name;
  double seconds;
};
const std::vector<Sound>& Sounds() {
  static const std::vector<Sound> sounds = [] {
    std::vector<Sound> v;
    int i = 0;
    for (int t : {0, 1, 2, 3, 4, 5, 22}) v.push_back({"bgm", BgmRoomScreen::TrackName(t), 0.50 + 0.02 * i++});
    for (int b = 1; b <= 4; ++b)
      for (int k = 0; k < 3; ++k) v.push_back({"voice", ExitVoice(b, k), 0.50 + 0.02 * i++});
    for (int e = 9; e <= 11; ++e) v.push_back({"voice", StaffVoice(e), 0.50 + 0.02 * i++});
    return v;
  }();
  return sounds;
}

// Finds the file by its playing time: a voice of 0.66 s is the ninth sound, "exit1_1.ogg". The
// tolerance of 0.005 s is a quarter of the 0.02 s step, so at most one entry fits. No player gives
// "", and a length unknown in that folder gives "?".
std::string NameOf(OggSound* player, const std::string& folder) {
  if (!player) return "";
  const double t = player->GetTotalTime();
  for (const Sound& s : Sounds())
    if (s.folder == folder && std::fabs(s.seconds - t) < 0.005) return s.name;
  return "?";
}

void WritePictures(Program p, const std::filesystem::path& folder) {
  const std::filesystem::path system = folder / SystemFolder(p);
  using testing_support::WriteFile;

  Canvas replayBase = Keyed(800, 600);
  replayBase.FillRect(0, 0, 800, 600, kReplayBase);
  WriteFile(system / SceneReplayScreen::kBasePicture, Bmp(replayBase));
  Canvas replayParts = Keyed(992, 429);
  for (int k = 1; k <= SceneReplayScreen::kSceneCount; ++k)
    for (int look = 0; look < 3; ++look)
      Fill(replayParts, SceneReplayScreen::SceneCell(k, SceneReplayScreen::Look(look)), ReplayCell(k, look));
  for (bool hovered : {false, true}) Fill(replayParts, SceneReplayScreen::BackCell(hovered), ReplayBack(hovered));
  WriteFile(system / SceneReplayScreen::kPartsPicture, Bmp(replayParts));

  Canvas museumBase(800, 600);
  museumBase.FillRect(0, 0, 800, 600, kMuseumBase);
  WriteFile(system / MuseumScreen::kBasePicture, Bmp(museumBase));
  Canvas parts = Keyed(582, 612);
  // The title button has two looks where the others have three, so its third cell is not asked
  // for.
  for (uint8_t b = SideMenu::kGallery; b <= SideMenu::kTitle; ++b)
    for (int look = 0; look < (b == SideMenu::kTitle ? 2 : 3); ++look)
      Fill(parts, SideMenu::CellOf(b, SideMenu::Look(look)), SideCell(b, look));
  for (int t = 0; t < MuseumScreen::kTabs; ++t)
    for (int look = 0; look < 3; ++look) Fill(parts, MuseumScreen::TabCell(t, MuseumScreen::Look(look)), TabCell(t, look));
  for (int page = 0; page < 2; ++page)
    for (int look = 0; look < 3; ++look)
      Fill(parts, MuseumScreen::PageCell(page, MuseumScreen::Look(look)), PageCell(page, look));
  for (int d = 0; d < 10; ++d) Fill(parts, MuseumScreen::DigitCell(d), DigitColour(d));
  Fill(parts, MuseumScreen::SlotFrameCell(), kSlotFrame);
  WriteFile(system / MuseumScreen::kPartsPicture, Bmp(parts));
  for (int t = 0; t < MuseumScreen::kTabs; ++t)
    for (int page = 0; page < 2; ++page) {
      const std::string sheet = MuseumScreen::ThumbnailSheet(t, page);
      // An empty name means that this tab has no such page; without the check the path would be
      // the folder itself.
      if (sheet.empty()) continue;
      Canvas c(480, 480);
      for (int slot = 0; slot < MuseumScreen::kSlots; ++slot) Fill(c, MuseumScreen::SlotCell(slot), Thumb(t, page, slot));
      WriteFile(system / sheet, Bmp(c));
    }

  Canvas roomBase(800, 600);
  roomBase.FillRect(0, 0, 800, 600, kRoomBase);
  WriteFile(system / BgmRoomScreen::kBasePicture, Bmp(roomBase));
  // The order must follow the look numbers 0, 1 and 2, since `look` picks both the file here and
  // the colour in TrackCell.
  const char* sheets[3] = {BgmRoomScreen::kNormalPicture, BgmRoomScreen::kPointerPicture,
                           BgmRoomScreen::kSelectedPicture};
  for (int look = 0; look < 3; ++look) {
    // The music room keeps each look in a picture of its own, with a track at the same place in
    // all three, whereas the parts pictures hold the looks side by side as separate cells.
    Canvas c(576, 256);
    for (int t = 0; t < BgmRoomScreen::kTrackCount; ++t) Fill(c, BgmRoomScreen::TrackCell(t), TrackCell(look, t));
    WriteFile(system / sheets[look], Bmp(c));
  }
  Canvas toggle(192, 160);
  for (int row = 0; row < 4; ++row) Fill(toggle, BgmRoomScreen::ToggleCell(row), ToggleRow(row));
  WriteFile(system / BgmRoomScreen::kTogglePicture, Bmp(toggle));
  Canvas back(52, 48);
  for (bool hovered : {false, true}) Fill(back, BgmRoomScreen::BackCell(hovered), RoomBack(hovered));
  WriteFile(system / BgmRoomScreen::kBackPicture, Bmp(back));

  Canvas staffBase(800, 600);
  staffBase.FillRect(0, 0, 800, 600, kStaffBase);
  WriteFile(system / StaffScreen::kBasePicture, Bmp(staffBase));
  Canvas panel(493, 498);
  panel.FillRect(0, 0, 493, 498, kPanel);
  WriteFile(system / StaffScreen::kPanelPicture, Bmp(panel));
  for (int e = 1; e <= 11; ++e) {
    Canvas c(kStaffPictureWidth, kStaffPictureHeight);
    c.FillRect(0, 0, kStaffPictureWidth, kStaffPictureHeight, StaffPicture(e));
    // ContentText builds the same names with the same two-digit format; change one and the other
    // must follow.
    char name[32];
    std::snprintf(name, sizeof name, "staff%02d.bmp", e);
    WriteFile(system / name, Bmp(c));
  }
}

}  // namespace

// Only the scene is padded to two digits: group 3, scene 7 gives "sh307.s".
std::string MuseumScript(int group, int scene) {
  char name[32];
  std::snprintf(name, sizeof name, "sh%d%02d.s", group, scene);
  return name;
}

// The number is not padded, so entry 9 gives "staffv9.ogg" although its picture is "staff09.bmp".
// Sound table and content file both take the name from here and so agree.
std::string StaffVoice(int entry) { return "staffv" + std::to_string(entry) + ".ogg"; }

std::string ContentText(Program p) {
  std::string text;
  if (First(p)) {
    text += "[replay]\n";
    for (int k = 1; k <= 5; ++k) text += std::to_string(k) + " " + ReplayScript(k) + "\n";
  }
  text += "[museum]\n";
  // Scenes per group, numbered from 0: group 1 has 13, so its last line is "1 12 sh112.s".
  const int counts[6] = {3, 13, 1, 16, 11, 1};
  for (int g = 0; g < 6; ++g)
    for (int n = 0; n < counts[g]; ++n) text += std::to_string(g) + " " + std::to_string(n) + " " + MuseumScript(g, n) + "\n";
  text += "[exitvoices]\n";
  for (int b = 1; b <= 4; ++b) text += std::to_string(b) + " " + ExitVoice(b, 0) + " " + ExitVoice(b, 1) + " " + ExitVoice(b, 2) + "\n";
  text += "[staff]\n";
  for (int e = 1; e <= 11; ++e) {
    char line[64];
    // A "-" stands where an entry has no voice; entry 9 reads "9 staff09.bmp staffv9.ogg スタッフ9".
    // The temporary string behind c_str() lives until the call is over. A line longer than the
    // buffer would be cut and lose its line break, running into the next entry.
    std::snprintf(line, sizeof line, "%d staff%02d.bmp %s スタッフ%d\n", e, e, e >= 9 ? StaffVoice(e).c_str() : "-", e);
    text += line;
  }
  return text;
}

void WriteScript(const std::filesystem::path& folder, Program p, const std::string& name, const ScriptWriter& w) {
  testing_support::WriteFile(folder / ScriptFolder(p) / name, w.Stored());
}

SessionOptions ExtrasFolder(Program p, const ConfigFields& config,
                            std::function<void(const std::filesystem::path&)> more) {
  // `p` and `more` are captured by value because the callback may run after this function has
  // returned and its parameters are gone.
  return Folder(p, config, [p, more](const std::filesystem::path& folder) {
    // The sounds are encoded once and reused for each later folder. Their bytes are the same for
    // both programs; only the target folder differs.
    static const std::vector<std::pair<std::string, std::vector<uint8_t>>> sounds = [] {
      std::vector<std::pair<std::string, std::vector<uint8_t>>> v;
      for (const Sound& s : Sounds()) v.push_back({s.folder + "/" + s.name, MakeVoiceLine(s.seconds, 220)});
      return v;
    }();
    for (const auto& [path, bytes] : sounds) {
      // The part before the slash tells the kind, not the final folder: "bgm/x" goes to "bgm" for
      // the first program and to "bgm2" for the second.
      const std::string kind = path.substr(0, path.find('/'));
      const std::string dir = kind == "bgm" ? MusicFolder(p) : VoiceFolder(p);
      testing_support::WriteFile(folder / dir / path.substr(path.find('/') + 1), bytes);
    }
    WritePictures(p, folder);
    const std::string content = ContentText(p);
    testing_support::WriteFile(folder / (First(p) ? "content.txt" : "content2.txt"),
                               std::vector<uint8_t>(content.begin(), content.end()));
    // Comes last so that a test can replace any file written above. An empty std::function would
    // throw if called, hence the check.
    if (more) more(folder);
  });
}

std::unique_ptr<Session> Start(Program p, const ConfigFields& config,
                               std::function<void(const std::filesystem::path&)> more) {
  return std::make_unique<Session>(GameValuesOf(p), ExtrasFolder(p, config, std::move(more)));
}

// Scene 2 of group 3 has the flat index 62, so its field lies at 326 + 62 = 388.
ConfigFields Unlocked(const std::vector<int>& scenes) {
  ConfigFields f;
  for (int n : scenes) f.push_back({kUnlockAt + size_t(n), 1});
  return f;
}

void EnterFromTheTitle(Session& s) {
  s.EnterMode(ModeTitle);
  TheScenario->ReplayMode = 1;  // the title's extras item
}

void SkipFadeIn(Session& s) {
  const uint8_t mode = TheApp->AppMode;
  // A state of 0 or less means the screen is not made yet, so one frame runs first; otherwise Ctrl
  // would come before there is a fade-in to cut.
  if (TheApp->Modes.ScreenState(mode) <= 0) s.Tick(1);
  s.PressKey(platform::KeyControl);
  s.Tick(1);
  // Ctrl is let go and one more frame run, so the key is no longer held when the test gives its
  // own input.
  s.ReleaseKey(platform::KeyControl);
  s.Tick(1);
  ASSERT_EQ(TheApp->Modes.ScreenState(mode), 2) << "the screen takes input";
}

void Open(Session& s, uint8_t mode) {
  s.EnterMode(mode);
  SkipFadeIn(s);
}

void PointAt(Session& s, const Rect& r) {
  s.MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  s.Tick(1);
}

bool RunUntilLeft(Session& s, uint8_t mode, int maxFrames) {
  // The second condition catches a screen that ends while AppMode still names its mode. The result
  // is false if `maxFrames` pass first.
  return s.TickUntil([mode] { return TheApp->AppMode != mode || TheApp->Modes.ScreenState(mode) == 0; }, maxFrames);
}

// Goes by the opened sound itself, not by the name the scenario recorded, so a test can check the
// one against the other.
std::string MusicFile() { return NameOf(CurrentBgm.get(), "bgm"); }
std::string VoiceFile() { return NameOf(CurrentVoice.get(), "voice"); }

}  // namespace museum_test
