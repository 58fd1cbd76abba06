/*
 * Builds a small game on disk, runs it in a headless session and plays it with mouse and key
 * events, so that save tests can reach a message, a choice, the slot pages and the title. The
 * constructor writes the files just before the session starts; with Again it keeps what the folder
 * holds and rewrites the scripts. The waiting helpers tick frames until the game's globals show a
 * state and return false if the frames run out, and the click helpers expect their target to be
 * open already. Plain colours and glyphs of known heights let tests read the screen back from its
 * pixels.
 */
#include "tests/save/SaveWorld.h"

#include <cstdio>

#include "engine/core/ConfigData.h"
#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "platform/Keys.h"
#include "platform/Text.h"
#include "platform/glyph/FakeGlyphFace.h"
#include "scenario/save/SaveRecord.h"
#include "scenario/save/SaveValues.h"
#include "screens/SlotPageLayout.h"
#include "screens/TitleLayout.h"
#include "screens/TitleScreen.h"
#include "tests/support/FixtureFiles.h"
#include "tests/support/WindowPictures.h"
#include "tools/bmp/BmpWriter.h"
#include "tools/sample/SampleSounds.h"

namespace save_test {
namespace fs = std::filesystem;

namespace {

using testing_support::OpaquePicture;

// A full screen of one colour, kept small on disk: one bit a pixel.
std::vector<uint8_t> Screen(uint32_t colour) {
  // Every pixel is palette index 0, so the second entry never shows. A row takes 100 bytes and the
  // pixels 60000, against 1440000 at 24 bits.
  bmp::BmpImage image;
  image.width = 800;
  image.height = 600;
  image.bits = 1;
  image.palette = {colour, 0};
  image.pixels.assign(800u * 600u, 0);
  return bmp::EncodeBmp(image);
}

void WritePictures(const fs::path& game, Program program) {
  using testing_support::WriteFile;
  const bool second = program == Program::Second;
  const fs::path system = game / (second ? "system2" : "system");
  testing_support::WriteWindowPictures(system);
  // The choice bars, and the start-from menu's bars from the same sheet.
  WriteFile(system / "select_base.bmp", OpaquePicture(640, 122, [](int32_t, int32_t y) { return 0x600000u + uint32_t(y); }));
  for (bool save : {false, true})
    for (int page = 0; page < kSlotPages; ++page)
      for (bool hover : {false, true}) {
        char name[32];
        // Page 0 gives load_01_10_off.bmp, page 2 gives load_21_30_off.bmp.
        std::snprintf(name, sizeof name, "%s_%02d_%02d_%s.bmp", save ? "save" : "load", 10 * page + 1, 10 * page + 10,
                      hover ? "maus" : "off");
        WriteFile(system / name, Screen(PageColour(save, page, hover)));
      }
  WriteFile(system / "confirm_base.bmp", OpaquePicture(308, 105, [](int32_t, int32_t) { return kBoxColour; }));
  WriteFile(system / "confirm_p.bmp", OpaquePicture(200, 52, [](int32_t x, int32_t y) { return BoxButtonColour(x < 70, y >= 26); }));
  // Both programs' folders hold a day sheet: only the first program's lines use one.
  WriteFile(system / "day_data.bmp", OpaquePicture(148 * 2, 20 * 27, [](int32_t x, int32_t y) {
              // Two columns of 27 cells, each 148 by 20, numbered down the columns: x 150, y 45
              // lies in cell 27 + 2 = 29.
              return DayColour(27 * (x / 148) + y / 20);
            }));
  WriteFile(game / (second ? "bmp2" : "bmp") / "bg.bmp", Screen(kStageColour));
  WriteFile(game / (second ? "chara2" : "chara") / "ch1.bmp",
            OpaquePicture(300, 200, [](int32_t, int32_t) { return kCharacterColour; }));
}

// The caller's fields are written last and so win over the defaults. An offset past the end of
// this program's config size makes at() throw.
std::vector<uint8_t> ConfigFile(Program game, const std::vector<std::pair<size_t, uint8_t>>& fields) {
  std::vector<uint8_t> file(game == Program::Second ? kSecondConfigSize : kFirstConfigSize, 0);
  file[1] = 2;
  file[4] = file[5] = 50;
  for (int i = 6; i < 16; ++i) file[i] = 50;
  file[22] = 2;
  file[23] = 1;
  for (const auto& [at, value] : fields) file.at(at) = value;
  return file;
}

constexpr uint16_t kMarked[] = {0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,
                                0x8257, 0x8258, '/',    ':',    '-',    ' '};

// Draws each marked character as a column one pixel wide, whose height names the character, so
// MarkAt can read text without comparing letter shapes. The space has an empty box but still
// advances.
void InstallMarkFace() {
  platform::SetGlyphFaceFactory([](const platform::GlyphFaceRequest& r) {
    auto face = std::make_unique<platform::FakeGlyphFace>(r.height, r.height);
    for (uint16_t code : kMarked) {
      platform::FakeGlyphFace::Glyph g;
      const int h = MarkHeightOf(code);
      g.metrics.advanceX = code > 0xFF ? r.height : r.height / 2;
      g.metrics.blackBoxX = h ? 1 : 0;
      g.metrics.blackBoxY = h;
      g.metrics.originX = 0;
      g.metrics.originY = r.height;
      g.coverage.assign(size_t(h), 64);
      face->SetGlyph(code, g);
    }
    platform::GlyphFaceResult result;
    result.face = std::move(face);
    return result;
  });
}

}  // namespace

// The full-width digits 0 to 9 get heights 1 to 10: 5 is 0x8254 and gives 6. Zero starts at 1
// because a height of 0 means that nothing was drawn.
int MarkHeightOf(uint16_t code) {
  if (code >= 0x824F && code <= 0x8258) return code - 0x824F + 1;
  switch (code) {
    case '/': return 12;
    case ':': return 13;
    case '-': return 14;
    default: return 0;  // the space draws nothing
  }
}

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }

// Two messages, then a choice whose options lead to different messages, so the next text tells
// which was taken. Variable 4 is set between the messages: a save at the first must not hold 99,
// one at the choice must. If choiceList is given, it receives the offset where the choice begins.
ScriptWriter SavingStory(Program program, uint32_t* choiceList) {
  ScriptWriter s(program);
  s.LoadImage(1, "bg.bmp");
  s.LoadCharImage(2, "ch1.bmp");
  s.PlaceChar(2, 0, 400, 0);
  s.Transition(68, 300);  // a cross-fade onto the stage
  s.PlayBgm("m07.ogg", false);
  s.PlaySe(2, "rain.ogg", true);
  s.SetVar(3, 1234);
  s.SetVar(127, -5);
  s.SetMark(2);
  s.Text(Sjis("＃ミオ"));
  s.Text(Sjis("OK、#s30#行こう<港<みなと>へ∬07"));
  s.SetVar(4, 99);
  s.Text(Sjis("＃カイ"));
  s.Text(Sjis("灯台がSOSを光らせた"));
  ScriptWriter::Label a = s.NewLabel(), b = s.NewLabel();
  if (choiceList) *choiceList = s.Offset();
  s.BeginChoices();
  s.AddChoice(Sjis("はい"), a);
  s.AddChoice(Sjis("いいえ"), b);
  s.Select(0);
  s.Place(a);
  s.Text(Sjis("はいを選んだ"));
  s.End();
  s.Place(b);
  s.Text(Sjis("いいえを選んだ"));
  s.End();
  return s;
}

// Lowest byte first: 0x11223344 in 4 bytes gives 44 33 22 11. Higher bytes are cut off, and bytes
// must not exceed 8, the width of value.
std::vector<uint8_t> Le(uint64_t value, size_t bytes) {
  std::vector<uint8_t> out(bytes);
  for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(value >> (8 * i));
  return out;
}

// Pads with zeros up to the field's size. The copy is not checked, so s must not be longer than
// field.
std::vector<uint8_t> Text(const std::string& s, size_t field) {
  std::vector<uint8_t> out(field, 0);
  std::copy(s.begin(), s.end(), out.begin());
  return out;
}

SaveWorld::SaveWorld(WorldOptions options) : game_(options.Game) {
  InstallMarkFace();
  testing_support::SessionOptions o;
  o.Folder = options.Folder;
  // A frame takes time of its own: the transitions, which do not sleep, end.
  o.FrameCost = 1;
  const bool reuse = options.Again;
  // Captures the constructor's locals by reference, so it may run only while the constructor does.
  o.BeforeStart = [&](platform::HeadlessBackend&, const fs::path& folder) {
    using testing_support::WriteFile;
    const bool second = game_ == Program::Second;
    if (!reuse) {
      WritePictures(folder, game_);
      WriteFile(folder / "save" / (second ? "Config2.dat" : "Config.dat"), ConfigFile(game_, options.Config));
      static const std::vector<uint8_t> tune = MakeTitleMusic(1.0), select = MakeSelectClick(), back = MakeBackClick();
      const fs::path bgm = folder / (second ? "bgm2" : "bgm");
      WriteFile(bgm / "m02.ogg", tune);
      WriteFile(bgm / "m07.ogg", tune);
      WriteFile(folder / (second ? "se2" : "se") / "se075.ogg", select);
      WriteFile(folder / (second ? "se2" : "se") / "se076.ogg", back);
      WriteFile(folder / (second ? "se2" : "se") / "rain.ogg", tune);
    }
    // Written in a reused folder too, so a second run can be given a changed script. The Files
    // hook comes last and can replace anything written before it.
    for (const auto& [name, script] : options.Scripts)
      WriteFile(folder / (second ? "script2" : "script") / name, script.Stored());
    if (options.Files) options.Files(folder);
  };
  session_ = std::make_unique<testing_support::Session>(GameValuesOf(game_), o);
}

// The glyph factory is global to the process; left installed, it would reach the sessions of later
// tests.
SaveWorld::~SaveWorld() {
  session_.reset();
  platform::SetGlyphFaceFactory(nullptr);
}

void SaveWorld::StartStory(const char* script) {
  TheScenario->LoadScript(script);
  TheApp->AppMode = ModeScript;
}

// Both modes use SubState with their own meaning, 3 here and 1 for a waiting choice, so it is
// checked together with AppMode.
bool SaveWorld::UntilMessageWaits(int maxFrames) {
  return session_->TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 3; }, maxFrames);
}

bool SaveWorld::UntilChoiceWaits(int maxFrames) {
  return session_->TickUntil([] { return TheApp->AppMode == ModeChoice && TheScenario->SubState == 1; }, maxFrames);
}

bool SaveWorld::PlayToFirstMessage() {
  StartStory();
  return UntilMessageWaits();
}

// The wait cannot tell one message from another. It relies on the frame ticked inside Click to
// leave the first message before the second is awaited.
bool SaveWorld::PlayToChoice() {
  if (!PlayToFirstMessage()) return false;
  Click(400, 300);
  if (!UntilMessageWaits()) return false;
  Click(400, 300);
  return UntilChoiceWaits();
}

bool SaveWorld::UntilMode(uint8_t mode, int maxFrames) {
  return session_->TickUntil([mode] { return TheApp->AppMode == mode; }, maxFrames);
}

bool SaveWorld::UntilScreenState(uint8_t mode, uint8_t state, int maxFrames) {
  return session_->TickUntil(
      [mode, state] { return TheApp->AppMode == mode && TheApp->Modes.ScreenState(mode) == state; }, maxFrames);
}

// One frame runs with the button down. The release is only handed to the backend, and the game
// handles it in the caller's next tick.
void SaveWorld::Click(int x, int y) {
  session_->Backend().MouseDown(x, y, platform::KeyLButton);
  session_->Tick(1);
  session_->Backend().MouseUp(x, y, platform::KeyLButton);
}

void SaveWorld::RightClick(int x, int y) {
  session_->Backend().MouseDown(x, y, platform::KeyRButton);
  session_->Tick(1);
  session_->Backend().MouseUp(x, y, platform::KeyRButton);
}

void SaveWorld::Key(uint32_t key) {
  session_->PressKey(key);
  session_->Tick(1);
  session_->ReleaseKey(key);
}

void SaveWorld::ClickWindowButton(int n) {
  const Rect& r = kWindowButtonRects[n - 1];
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  MoveMouse(x, y);
  session_->Tick(1);
  Click(x, y);
}

// Any mode but ModeSave clicks the load button. Ctrl is held to hurry the page's opening and is
// released whether or not it opened, with a tick so that the next click comes without it.
bool SaveWorld::OpenFromWindow(uint8_t mode) {
  ClickWindowButton(mode == ModeSave ? 3 : 2);
  session_->PressKey(platform::KeyControl);
  const bool open = UntilScreenState(mode, 2, 50);
  session_->ReleaseKey(platform::KeyControl);
  session_->Tick(1);
  return open;
}

bool SaveWorld::OpenLoadFromTitle() {
  session_->EnterMode(ModeTitle);
  session_->PressKey(platform::KeyControl);
  const bool title = session_->TickUntil([] { return TheApp->Modes.ScreenState(ModeTitle) == TitleScreen::kInput; }, 50);
  session_->ReleaseKey(platform::KeyControl);
  session_->Tick(1);
  // Checked after the release, so a failure does not leave Ctrl held down.
  if (!title) return false;
  const Rect& item = TitleLayoutOf(game_).ItemRects[TitleScreen::kLoad - 1];
  Click(item.left + 3, item.top + 3);
  session_->PressKey(platform::KeyControl);
  const bool open = UntilScreenState(ModeLoad, 2, 100);
  session_->ReleaseKey(platform::KeyControl);
  session_->Tick(1);
  return open;
}

// Rows count from 1 and slots from 0: row 3 of the first page is slot 2.
void SaveWorld::ClickRow(int r) {
  const Rect row = SlotRowRect(r);
  MoveMouse(row.left + 300, row.top + 20);
  session_->Tick(1);
  Click(row.left + 300, row.top + 20);
}

void SaveWorld::ClickYes() {
  MoveMouse(kYesRect.left + 5, kYesRect.top + 5);
  session_->Tick(1);
  Click(kYesRect.left + 5, kYesRect.top + 5);
}

void SaveWorld::ClickNo() {
  MoveMouse(kNoRect.left + 5, kNoRect.top + 5);
  session_->Tick(1);
  Click(kNoRect.left + 5, kNoRect.top + 5);
}

void SaveWorld::ClickSide(int k) {
  const Rect& r = SlotPageLayoutOf(game_).SideHitRects[k - 1];
  MoveMouse(r.right - 5, r.top + 5);
  session_->Tick(1);
  Click(r.right - 5, r.top + 5);
}

// The inverse of MarkHeightOf: a result of 6 is the digit 5, and 0 is a blank. x must hit the
// mark's single column of pixels.
int SaveWorld::MarkAt(int x, int row) const {
  const int top = SlotLineY(row);
  int h = 0;
  while (h < 24 && Pixel(x, top + h) == kSlotLineInk) ++h;
  return h;
}

fs::path SaveWorld::SlotFile(int slot) const { return SlotFileIn(Folder(), game_, slot); }

fs::path SlotFileIn(const fs::path& game, Program program, int slot) {
  char name[64];
  std::snprintf(name, sizeof name, SaveValuesOf(program).SlotFilePattern, slot);
  std::string relative = name;
  // The pattern may hold backslashes, which fs::path takes as separators only on Windows.
  for (char& c : relative)
    if (c == '\\') c = '/';
  return game / relative;
}

// Plays the game once for each program and keeps the bytes until the process ends. The first call
// builds a SaveWorld of its own, so no other may be alive then: they share the game's globals, and
// this one's destructor clears the glyph factory. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value.
const std::vector<uint8_t>& SavedGameFile(Program program) {
  static std::vector<uint8_t> files[2];
  std::vector<uint8_t>& file = files[program == Program::Second ? 1 : 0];
  if (!file.empty()) return file;
  WorldOptions o;
  o.Game = program;
  o.Scripts = {{"start.s", SavingStory(program)}};
  SaveWorld w(o);
  w.Session().Backend().SetLocalTime({2005, 3, 5, 9, 7});
  EXPECT_TRUE(w.PlayToFirstMessage());
  EXPECT_TRUE(w.OpenFromWindow(ModeSave));
  w.ClickRow(1);
  w.Session().Tick(1);
  w.ClickYes();
  w.Session().Tick(1);
  file = testing_support::ReadFile(w.SlotFile(0));
  EXPECT_EQ(file.size(), kSaveRecordSize);
  return file;
}

// Counts exact matches among the session's boxes; the text is converted first, as the game's
// strings are Shift-JIS.
int SaveWorld::BoxesSaying(const char* utf8) const {
  int n = 0;
  for (const auto& box : session_->Boxes()) n += box.text == Sjis(utf8) ? 1 : 0;
  return n;
}

}  // namespace save_test
