/*
 * Wraps a run of WinMain in the lifetime of the SDL backend: it is installed first because
 * StartProgram looks it up, and cleared only after WinMain returns because the window's teardown
 * still uses it.
 */
#include "games/RunProgram.h"

#include "games/WinMain.h"
#include "platform/sdl/SdlBackend.h"

int RunProgram(Program program) {
  auto backend = platform::MakeSdlBackend();
  if (!backend) return 1;
  platform::SetBackend(std::move(backend));
  int code = WinMain(GameValuesOf(program));
  platform::ClearBackend();
  return code;
}
