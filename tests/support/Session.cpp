/*
 * Runs a program on the test's own thread by swapping the platform's backend, timers, sound and
 * movie windows for controllable ones. The constructor installs them all before StartProgram, so
 * the program's start already meets them. After that, Tick and Pump drive the loop pass by pass
 * until one reports Quit, which clears running_ and turns later calls into no-ops. Shutdown ends
 * the program first and only then takes the replacements away.
 */
#include "tests/support/Session.h"

#include <system_error>

#include "engine/core/MainWindow.h"
#include "engine/image/PictureSlots.h"
#include "games/WinMain.h"
#include "platform/Files.h"
#include "platform/sync/PeriodicTimer.h"
#include "tests/support/TempGameFolder.h"

namespace testing_support {
namespace fs = std::filesystem;

namespace {

constexpr WindowHandle kWindow{1};
constexpr int kShutdownPasses = 100000;

}  // namespace

Session::Session(GameValues values, SessionOptions options) {
  std::error_code ec;
  previousDirectory_ = fs::current_path(ec);
  if (options.Folder.empty()) {
    folder_ = TempGameFolder::MakeTempFolder("ostrel-session");
    ownsFolder_ = true;
  } else {
    folder_ = options.Folder;
    fs::create_directories(folder_, ec);
  }
  platform::SetGameFolder(folder_);
  // Read back so that folder_ holds the path as the platform keeps it.
  folder_ = platform::GameFolder();

  auto backend = std::make_unique<platform::HeadlessBackend>();
  // The raw pointer is taken before the move gives ownership to the platform; it is valid until
  // ClearBackend.
  backend_ = backend.get();
  backend_->SetFrameCost(options.FrameCost);
  platform::SetBackend(std::move(backend));
  // Fades tick on the virtual clock, once a frame, on the test's own thread.
  platform::SetManualTimers(true);
  // The lambda shares the pointer slot instead of capturing the session, and fills it when the
  // program opens its sound output.
  platform::SetAudioDeviceFactory([audio = audio_]() -> std::unique_ptr<platform::AudioDevice> {
    auto device = std::make_unique<platform::ManualAudioDevice>();
    *audio = device.get();
    return device;
  });
  if (!options.RealMovieWindow) platform::SetMovieWindowFactory(platform::MakeFakeMovieFactory(movies_));

  if (options.RegisterModes)
    values.ModeRegistrars.push_back([registrar = options.RegisterModes](App& app) { registrar(app.Modes); });
  if (options.BeforeStart) options.BeforeStart(*backend_, folder_);
  started_ = StartProgram(values);
  running_ = started_;
}

Session::~Session() { Shutdown(); }

void Session::Shutdown() {
  if (running_) {
    // Close without the question, as destroying the window does.
    DestroyWindow(kWindow);
    // The pass limit keeps a program that does not quit from hanging the test run.
    for (int i = 0; i < kShutdownPasses && RunLoopPass() != LoopPass::Quit; ++i) {
    }
    running_ = false;
  }
  EndProgram();
  *audio_ = nullptr;
  platform::SetAudioDeviceFactory({});
  platform::SetMovieWindowFactory({});
  platform::SetManualTimers(false);
  platform::ClearBackend();
  backend_ = nullptr;
  std::error_code ec;
  if (!previousDirectory_.empty()) platform::SetGameFolder(previousDirectory_);
  if (ownsFolder_) fs::remove_all(folder_, ec);
}

void Session::Pump() {
  // Checked before each pass, because a pass with an empty queue could run a frame.
  while (running_ && backend_->PendingEvents() > 0) {
    LoopPass pass = RunLoopPass();
    if (pass == LoopPass::Quit) {
      running_ = false;
      exitCode_ = ProgramExitCode();
    } else if (pass != LoopPass::Message) {
      break;
    }
  }
}

int Session::Tick(int frames) {
  int ran = 0;
  backend_->HoldPaints(backend_->PaintPixelLimit() == 0);
  for (int i = 0; i < frames && running_; ++i) {
    for (;;) {
      LoopPass pass = RunLoopPass();
      if (pass == LoopPass::Quit) {
        running_ = false;
        exitCode_ = ProgramExitCode();
        break;
      }
      // Messages do not use up the frame: with three queued, Tick(1) makes four passes and returns
      // 1.
      if (pass == LoopPass::Message) continue;
      if (pass == LoopPass::Frame) ++ran;
      platform::RunDueTimers();
      break;
    }
  }
  // The paint comes as a message of its own; deliver it so the window shows it.
  backend_->HoldPaints(false);
  Pump();
  return ran;
}

bool Session::TickUntil(const std::function<bool()>& done, int maxFrames) {
  // The predicate is tested before each frame and once after the last, so a limit of 3 allows four
  // tests.
  for (int i = 0; i < maxFrames && running_; ++i) {
    if (done()) return true;
    Tick(1);
  }
  return done();
}

void Session::EnterMode(uint8_t mode) {
  // Without this, a screen object left from an earlier visit would carry its state into the mode.
  TheApp->DeleteAllScreens();
  TheApp->AppMode = mode;
  Tick(1);
}

bool Session::EnterScreenState(uint8_t state, uint32_t elapsed) {
  // The subtraction is unsigned: at time 100 with 500 elapsed it wraps, and an unsigned difference
  // from the clock still gives 500.
  return TheApp->Modes.EnterScreenState(TheApp->AppMode, state, Now() - elapsed);
}

uint32_t Session::BackBufferPixel(int x, int y) const {
  Surface* s = BackBuffer ? BackBuffer->GetSurface() : nullptr;
  if (!s || x < 0 || y < 0 || x >= s->Width() || y >= s->Height()) return 0;
  return *s->PixelAt(x, y);
}

void Session::TapKey(uint32_t key) {
  backend_->PressKey(key);
  backend_->ReleaseKey(key);
}

void Session::RequestClose(platform::BoxResult answer) {
  // The answer is scripted before the request is queued, so it is ready when the question comes
  // up.
  backend_->ScriptBoxAnswer(answer);
  backend_->RequestClose();
}

}  // namespace testing_support
