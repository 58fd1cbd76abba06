#include "games/RunProgram.h"

#include "games/WinMain.h"
#include "platform/sdl/SdlBackend.h"

int RunProgram(Game game) {
  auto backend = platform::MakeSdlBackend();
  if (!backend) return 1;
  platform::SetBackend(std::move(backend));
  int code = WinMain(GameValuesOf(game));
  platform::ClearBackend();
  return code;
}
