#pragma once
// A headless run of a program over a temporary game folder: the same start, message
// loop and window procedure as the programs, on virtual time, with the test's input
// and message-box answers. The destructor closes the program and frees every global
// object, so any number of sessions run one after another in one process.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ModeTable.h"
#include "games/GameValues.h"
#include "platform/audio/ManualAudioDevice.h"
#include "platform/headless/FakeMovieWindow.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/FixtureFiles.h"

namespace testing_support {

struct SessionOptions {
  // Game folder to run in; empty: a new temporary folder, removed at the end.
  std::filesystem::path Folder;
  // Registered after the game's own screens (fakes of screens not built yet, probes).
  std::function<void(ModeTable&)> RegisterModes;
  // Called before the program starts: write files into the folder, script boxes.
  std::function<void(platform::HeadlessBackend&, const std::filesystem::path&)> BeforeStart;
  // Virtual milliseconds every frame costs on top of its own sleeps.
  uint32_t FrameCost = 0;
  // The movie plays in the fake movie window (see Session::Movies) unless this asks for
  // the real one, which decodes the file.
  bool RealMovieWindow = false;
};

class Session {
 public:
  explicit Session(GameValues values, SessionOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // False when the program ended during its start (another instance held the name).
  bool Started() const { return started_; }
  // True until the message loop has seen the quit message.
  bool Running() const { return running_; }
  int ExitCode() const { return exitCode_; }

  // Runs n frames: before each, every queued message is handled, as the loop does. A
  // pass in which the inactive window waits counts as a frame that ran nothing.
  // Returns the number of frames the application really ran. The window is painted
  // once, after the last of them, with everything they invalidated (a long run pays for
  // one paint), unless KeepPaintPixels asked for every frame's paint.
  int Tick(int frames = 1);
  // Handles the queued messages only (no frame).
  void Pump();
  // Ticks until the predicate holds or the limit passes; true when it held.
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 10000);
  // Enters the mode as the program does from another one: its screen object, if any, is
  // made anew; then one frame runs, in which it is ticked once.
  void EnterMode(uint8_t mode);
  // Puts the current mode's screen into `state` as if that step had begun `elapsed` ms
  // ago, without running a frame: a test reaches a late step of a long screen at once.
  // False when the mode has no screen object.
  bool EnterScreenState(uint8_t state, uint32_t elapsed = 0);

  platform::HeadlessBackend& Backend() { return *backend_; }
  // What the fake movie windows do (length, failing to open) and what they were asked.
  platform::FakeMovieScript& Movies() { return *movies_; }
  // The sound output the program opened: nothing plays until the test advances it.
  // Null when the program opened none.
  platform::ManualAudioDevice* Audio() const { return *audio_; }
  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path SavePath(const std::string& name) const { return folder_ / "save" / name; }
  // Writes a file below the game folder (slashes in `relative`), making its folders.
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    WriteFile(folder_ / relative, bytes);
  }

  // Input: each queues the message(s); the next Tick or Pump delivers them.
  void PressKey(uint32_t key) { backend_->PressKey(key); }
  void ReleaseKey(uint32_t key) { backend_->ReleaseKey(key); }
  void TapKey(uint32_t key);   // press and release
  void AltEnter() { backend_->PressSysKey(platform::KeyReturn); }
  void Click(int x, int y) { backend_->Click(x, y, platform::KeyLButton); }
  void MoveMouse(int x, int y) { backend_->MoveMouse(x, y); }
  void Wheel(int notches) { backend_->Wheel(notches); }
  // Queues the close request with the answer the quit question gets.
  void RequestClose(platform::BoxResult answer);

  // Virtual time.
  uint32_t Now() { return backend_->TimeMs(); }
  void AdvanceTime(uint32_t ms) { backend_->AdvanceTime(ms); }
  void SetTime(uint32_t ms) { backend_->SetTime(ms); }

  // The composed picture (0 outside it or without a back buffer).
  uint32_t BackBufferPixel(int x, int y) const;
  // The picture in the window after the last paint, and every paint so far.
  uint32_t WindowPixel(int x, int y) const { return backend_->WindowPixelAt(x, y); }
  // Every paint's area; only the window itself holds pixels, unless KeepPaintPixels
  // asks for a paint after every frame and the latest n paints to keep a copy of the
  // window each (0: back to one paint per Tick and no copies).
  const std::vector<platform::RecordedPaint>& Paints() const { return backend_->Paints(); }
  void KeepPaintPixels(size_t n) { backend_->SetPaintPixelLimit(n); }
  const std::vector<platform::RecordedBox>& Boxes() const { return backend_->Boxes(); }

 private:
  void Shutdown();

  platform::HeadlessBackend* backend_ = nullptr;  // owned by the platform slot
  std::shared_ptr<platform::ManualAudioDevice*> audio_ =
      std::make_shared<platform::ManualAudioDevice*>(nullptr);  // owned by the sound device
  std::shared_ptr<platform::FakeMovieScript> movies_ = std::make_shared<platform::FakeMovieScript>();
  std::filesystem::path folder_;
  std::filesystem::path previousDirectory_;
  bool ownsFolder_ = false;
  bool started_ = false;
  bool running_ = false;
  int exitCode_ = 0;
};

}  // namespace testing_support
