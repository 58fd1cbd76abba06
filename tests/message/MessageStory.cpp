#include "tests/message/MessageStory.h"

#include <gtest/gtest.h>

#include "engine/core/ConfigData.h"
#include "games/GameValues.h"
#include "platform/Keys.h"
#include "platform/Text.h"
#include "platform/glyph/FakeGlyphFace.h"
#include "scenario/WindowButtons.h"
#include "tests/support/FixtureFiles.h"
#include "tools/bmp/BmpWriter.h"
#include "tools/ogg/OggWriter.h"

namespace message_test {
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

std::vector<uint8_t> Picture(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& colour) {
  bmp::BmpImage image;
  image.width = w;
  image.height = h;
  image.bits = 32;
  image.pixels.resize(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image.pixels[size_t(y) * size_t(w) + size_t(x)] = kOpaque | colour(x, y);
  return bmp::EncodeBmp(image);
}

void WritePictures(const fs::path& system) {
  using testing_support::WriteFile;
  WriteFile(system / "window_base.bmp", Picture(800, 140, [](int32_t, int32_t) { return kWindowColour; }));
  WriteFile(system / "window_base02.bmp", Picture(200, 50, [](int32_t, int32_t) { return kPlateColour; }));
  WriteFile(system / "sys_iconm.bmp", Picture(192, 24, [](int32_t x, int32_t) { return IconColour(x / 24); }));
  WriteFile(system / "gaiji.bmp", Picture(24 * 100, 25, [](int32_t x, int32_t) { return GaijiColour(x / 24); }));
  // Each button's cell of each look in a colour of its own.
  WriteFile(system / "win_parts.bmp", Picture(285, 92, [](int32_t x, int32_t y) {
              for (int b = kWindowButtonCount - 1; b >= 0; --b)
                if (x >= kWindowButtonCellX[b]) return ButtonColour(b + 1, y / 23);
              return 0u;
            }));
}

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
  const size_t readFlags = kConfigSharedSize + (second ? kSecondCgSeenCount : kFirstCgSeenCount);
  for (uint32_t id : s.ReadMessages) file.at(readFlags + id) = 1;
  return file;
}

void InstallBoxFace() {
  platform::SetGlyphFaceFactory([](const platform::GlyphFaceRequest& r) {
    platform::GlyphFaceResult result;
    result.face = std::make_unique<platform::FakeGlyphFace>(r.height, r.height);
    return result;
  });
}

}  // namespace

std::vector<uint8_t> ShortSound(uint32_t ms) {
  const uint32_t frames = 44100 * ms / 1000;
  return oggwriter::EncodeOggVorbis(oggwriter::MakeTone(frames, 2, 44100, 440.0), 2, 44100);
}

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }

Rect ButtonRect(int n) { return kWindowButtonRects[n - 1]; }

MessageStory::MessageStory(const ScriptWriter& script, StoryOptions options) {
  InstallBoxFace();
  testing_support::SessionOptions o;
  o.RegisterModes = options.RegisterModes;
  const Program game = options.Game;
  o.BeforeStart = [&](platform::HeadlessBackend&, const fs::path& folder) {
    const bool second = game == Program::Second;
    using testing_support::WriteFile;
    WriteFile(folder / (second ? "script2" : "script") / "start.s", script.Stored());
    WritePictures(folder / (second ? "system2" : "system"));
    WriteFile(folder / "save" / (second ? "Config2.dat" : "Config.dat"), ConfigFile(game, options.Config));
    for (const std::string& v : options.Voices) WriteFile(folder / (second ? "voice2" : "voice") / v, ShortSound());
    for (const std::string& e : options.Effects) WriteFile(folder / (second ? "se2" : "se") / e, ShortSound());
    if (options.Files) options.Files(folder);
  };
  session_ = std::make_unique<testing_support::Session>(GameValuesOf(game), o);
}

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
