// The reference picture of the real-window check: a headless program plays its sample
// game in the folder given until the first message is typed to its end, as a player
// reaches it (Ctrl through the notices, a click on new game), and writes the back buffer
// as a BMP. It prints where the player clicked new game, "click x y", and the click icon's
// rectangle, "icon left top right bottom": the icon moves with the real clock and is left
// out of the comparison.
//
// usage: message_area_shot <vellmora|orvandel> <game folder> <picture.bmp>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/image/PictureSlots.h"
#include "games/GameValues.h"
#include "scenario/Scenario.h"
#include "tests/screens/NewGameSteps.h"
#include "tests/support/Session.h"
#include "tools/sample/BmpEncoder.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[1]) != "vellmora" && std::string(argv[1]) != "orvandel")) {
    std::fprintf(stderr, "usage: message_area_shot <vellmora|orvandel> <game folder> <picture.bmp>\n");
    return 2;
  }
  const Program program = std::string(argv[1]) == "vellmora" ? Program::First : Program::Second;
  testing_support::SessionOptions options;
  options.Folder = argv[2];
  testing_support::Session s(GameValuesOf(program), options);
  if (!s.Started() || !testing_support::CtrlThroughTheNotices(s) || !testing_support::StartNewGame(s) ||
      !s.TickUntil([] { return TheScenario->SubState == 3; }, 2000)) {
    std::fprintf(stderr, "the headless program never showed its first message whole\n");
    return 1;
  }
  const std::vector<uint8_t> bmp = EncodeBmp(*BackBuffer->GetSurface(), 24);
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  const auto [x, y] = testing_support::NewGamePoint();
  std::printf("click %d %d\nicon %d %d %d %d\n", x, y, TheScenario->PenX + 4, TheScenario->PenY,
              TheScenario->PenX + 29, TheScenario->PenY + 25);
  return 0;
}
