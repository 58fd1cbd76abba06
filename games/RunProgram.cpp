#include "games/RunProgram.h"

#include "games/WinMain.h"
#include "platform/sdl/SdlBackend.h"

int RunProgram(Program program) { return RunProgram(GameValuesOf(program)); }

int RunProgram(const GameValues& values) {
  auto backend = platform::MakeSdlBackend();
  if (!backend) return 1;
  platform::SetBackend(std::move(backend));
  int code = WinMain(values);
  platform::ClearBackend();
  return code;
}
