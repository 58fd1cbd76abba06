#include "games/GameValues.h"
#include "games/WinMain.h"
#include "platform/sdl/SdlBackend.h"

int main() {
  auto backend = platform::MakeSdlBackend();
  if (!backend) return 1;
  platform::SetBackend(std::move(backend));
  int code = WinMain(GameValuesOf(Game::Vellmora));
  platform::ClearBackend();
  return code;
}
