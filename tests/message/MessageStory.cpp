/*
 * Builds a small game folder, starts the program over it without a screen and feeds it the
 * player's input. The constructor puts the box face in place first, then starts a session whose
 * hook writes the script, pictures, configuration and sounds. Start then loads the script, and the
 * other calls run frames until a state is reached or wrap one input around one frame. Scenario and
 * application state are the program's own globals, so a test should keep one story alive at a
 * time.
 */
#include "tests/message/MessageStory.h"

#include <gtest/gtest.h>

#include "engine/core/ConfigData.h"
#include "games/GameValues.h"
#include "platform/Keys.h"
#include "platform/Text.h"
#include "platform/glyph/FakeGlyphFace.h"
#include "tests/support/FixtureFiles.h"
#include "tools/ogg/OggWriter.h"

namespace message_test {
namespace fs = std::filesystem;

namespace {

// The configuration file as the program writes it: its defaults, then the settings.
std::vector<uint8_t> ConfigFile(Program game, const Settings& s) {
  const bool second = game == Program::Second;
  std::vector<uint8_t> file(second ? kSecondConfigSize : kFirstConfigSize, 0);
  file[1] = s.MessageSpeed;
  file[2] = s.SkipMode;
  file[4] = file[5] = 50;
  for (int i = 6; i < 16; ++i) file[i] = 50;
  file[18] = s.EffectSkip;
  file[20] = s.SeOff;
  file[21] = s.VoiceOff;
  file[22] = 2;
  file[23] = 1;
  // The read flags follow the shared part and the seen-CG bytes, one byte for each id. An id
  // beyond the file makes at() throw instead of writing past the end.
  const size_t readFlags = kConfigSharedSize + (second ? kSecondCgSeenCount : kFirstCgSeenCount);
  for (uint32_t id : s.ReadMessages) file.at(readFlags + id) = 1;
  return file;
}

// The factory is global to the process. Width and height are both the requested height, so a box
// is square at any font size.
void InstallBoxFace() {
  platform::SetGlyphFaceFactory([](const platform::GlyphFaceRequest& r) {
    platform::GlyphFaceResult result;
    result.face = std::make_unique<platform::FakeGlyphFace>(r.height, r.height);
    return result;
  });
}

}  // namespace

std::vector<uint8_t> ShortSound(uint32_t ms) {
  // The default 100 ms gives 4410 frames.
  const uint32_t frames = 44100 * ms / 1000;
  return oggwriter::EncodeOggVorbis(oggwriter::MakeTone(frames, 2, 44100, 440.0), 2, 44100);
}

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }

// Buttons count from 1 and the table from 0, so n must be at least 1.
Rect ButtonRect(int n) { return kWindowButtonRects[n - 1]; }

MessageStory::MessageStory(const ScriptWriter& script, StoryOptions options) {
  InstallBoxFace();
  testing_support::SessionOptions o;
  o.RegisterModes = options.RegisterModes;
  const Program game = options.Game;
  // The hook refers to the constructor's own arguments, so it must run before the constructor
  // returns.
  o.BeforeStart = [&](platform::HeadlessBackend&, const fs::path& folder) {
    const bool second = game == Program::Second;
    using testing_support::WriteFile;
    WriteFile(folder / (second ? "script2" : "script") / "start.s", script.Stored());
    testing_support::WriteWindowPictures(folder / (second ? "system2" : "system"));
    WriteFile(folder / "save" / (second ? "Config2.dat" : "Config.dat"), ConfigFile(game, options.Config));
    for (const std::string& v : options.Voices) WriteFile(folder / (second ? "voice2" : "voice") / v, ShortSound());
    for (const std::string& e : options.Effects) WriteFile(folder / (second ? "se2" : "se") / e, ShortSound());
    // The test's own files come last, so they can replace those written above.
    if (options.Files) options.Files(folder);
  };
  session_ = std::make_unique<testing_support::Session>(GameValuesOf(game), o);
}

// The session goes first because it may still use a face while closing; only then is the factory
// taken back.
MessageStory::~MessageStory() {
  session_.reset();
  platform::SetGlyphFaceFactory(nullptr);
}

void MessageStory::Start() {
  TheScenario->LoadScript("start.s");
  TheApp->AppMode = ModeScript;
}

bool MessageStory::UntilWaiting(int maxFrames) {
  return session_->TickUntil([] { return TheApp->AppMode == ModeMessage && TheScenario->SubState == 3; }, maxFrames);
}

bool MessageStory::UntilMode(uint8_t mode, int maxFrames) {
  return session_->TickUntil([mode] { return TheApp->AppMode == mode; }, maxFrames);
}

void MessageStory::Click(int x, int y) {
  // The frame runs between press and release, so the program sees the button held for exactly that
  // frame.
  session_->Backend().MouseDown(x, y, platform::KeyLButton);
  session_->Tick(1);
  session_->Backend().MouseUp(x, y, platform::KeyLButton);
}

void MessageStory::RightClick(int x, int y) {
  session_->Backend().MouseDown(x, y, platform::KeyRButton);
  session_->Tick(1);
  session_->Backend().MouseUp(x, y, platform::KeyRButton);
}

void MessageStory::Key(uint32_t key) {
  session_->PressKey(key);
  session_->Tick(1);
  session_->ReleaseKey(key);
}

int MessageStory::FirstInk(int y, int x0, int x1) const {
  for (int x = x0; x < x1; ++x)
    if (Inked(x, y)) return x;
  return -1;
}

}  // namespace message_test
