/*
 * Runs the program from start to exit code in separate steps: StartProgram, then RunLoopPass until
 * it answers Quit, then EndProgram. Each step finds the backend through CurrentBackend, so one
 * must be set beforehand. Window messages all pass through WndProc, including the Create and
 * Destroy that are sent directly from here, and the exit code is kept in a file-level variable
 * between the loop and WinMain's return.
 */
#include "games/WinMain.h"

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/CreatePathDirs.h"
#include "engine/core/MainWindow.h"
#include "engine/sound/SoundDevice.h"
#include "games/WndProc.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {
constexpr WindowHandle kMainWindow{1};
int ExitCode = 0;
}  // namespace

bool TakeInstance(platform::Backend& backend, const GameValues& values) {
  return backend.AcquireInstance(kInstanceName, platform::Utf8ToSjis(values.Engine.WindowTitle));
}

bool StartProgram(const GameValues& values) {
  // A process may run several sessions; the code of the previous one must not carry over.
  ExitCode = 0;
  platform::Backend* backend = platform::CurrentBackend();
  if (!backend) return false;
  // Comes before the Create message below, whose handler reads the installed folders, content and
  // registrars.
  InstallGameValues(values);
  if (!TakeInstance(*backend, values)) return false;

  // Set before Create, because App is constructed with it.
  AppInstance = InstanceHandle{1};
  if (!backend->CreateMainWindow(platform::Utf8ToSjis(values.Engine.WindowTitle), kClientWidth,
                                 kClientHeight)) {
    // No Create has been handled yet, so OnDestroy would not let the name go; it is released here.
    backend->ReleaseInstance();
    return false;
  }
  // Called directly rather than queued, so the global objects exist when this returns. The backend
  // first shows the window at the first event call, after any switch to full screen made here.
  WndProc(kMainWindow, platform::WindowEvent{platform::MessageKind::Create, 0, 0, {}});

  // Its result is not looked at: without the folder the configuration and the saves
  // simply fail to open.
  CreatePathDirs(platform::CurrentDirectory() + "\\save");
  return true;
}

LoopPass RunLoopPass() {
  platform::Backend* backend = platform::CurrentBackend();
  if (!backend) return LoopPass::Quit;
  platform::WindowEvent message;
  // Messages come before frames, one per pass: with three waiting, three passes go by before the
  // next Tick.
  if (backend->PeekEvent(message)) {
    if (message.kind == platform::MessageKind::Quit) {
      ExitCode = static_cast<int>(message.wParam);
      return LoopPass::Quit;
    }
    WndProc(kMainWindow, message);
    return LoopPass::Message;
  }
  if (TheApp && AppActive != 0) {
    TheApp->Tick();
    return LoopPass::Frame;
  }
  // Reached when the window is inactive or App is gone; waiting here keeps the loop from spinning.
  backend->WaitEvent();
  return LoopPass::Waited;
}

int ProgramExitCode() { return ExitCode; }

// After a normal close the Destroy message has been handled already and the one sent here does
// nothing. The configuration and the sound device are released once more in either case, so both
// calls must stand being repeated.
void EndProgram() {
  // A loop left early (a test ending its session) still frees every global object.
  WndProc(kMainWindow, platform::WindowEvent{platform::MessageKind::Destroy, 0, 0, {}});
  FreeConfig();
  ReleaseSoundDevice();
  AppActive = 0;
  ResetWindowDestroyRequest();
}

int WinMain(const GameValues& values) {
  if (!StartProgram(values)) return 0;
  while (RunLoopPass() != LoopPass::Quit) {
  }
  EndProgram();
  return ProgramExitCode();
}
