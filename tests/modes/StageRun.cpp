/*
 * Builds test pictures in memory, runs a script on them in a headless session and reads the
 * resulting pixels back. The constructor hands the session a hook that writes the pictures and the
 * script into the game folder, so they must be complete before it is called. Start then loads that
 * script, and the frame helpers step the program until a test can look at a pixel.
 */
#include "tests/modes/StageRun.h"

#include "platform/Keys.h"
#include "tests/support/FixtureFiles.h"

namespace modes_test {

std::vector<uint8_t> Solid(int32_t w, int32_t h, uint32_t rgb) {
  return bmp::EncodeBmp(bmp::MakeRgb24(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), rgb)));
}

std::vector<uint8_t> Solid32(int32_t w, int32_t h, uint32_t argb) {
  bmp::BmpImage image;
  image.width = w;
  image.height = h;
  image.bits = 32;
  image.pixels.assign(size_t(w) * size_t(h), argb);
  return bmp::EncodeBmp(image);
}

// y takes the low 11 bits and x the 13 above, so a picture must stay below 8192 x 2048 for CoordOf
// to undo this. (800, 0) becomes 0x190000.
uint32_t CoordColour(int32_t x, int32_t y) { return uint32_t(x) << 11 | uint32_t(y); }

Point CoordOf(uint32_t pixel) { return {int32_t((pixel & 0xFFFFFF) >> 11), int32_t(pixel & 0x7FF)}; }

std::vector<uint8_t> Coords(int32_t w, int32_t h) {
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) pixels[size_t(y) * size_t(w) + size_t(x)] = CoordColour(x, y);
  return bmp::EncodeBmp(bmp::MakeRgb24(w, h, std::move(pixels)));
}

std::vector<uint8_t> Grey(int32_t w, int32_t h, uint8_t level) {
  return bmp::EncodeBmp(bmp::MakeGrey8(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), level)));
}

std::string PictureFolder(Program game) { return game == Program::Second ? "bmp2/" : "bmp/"; }
std::string SystemFolder(Program game) { return game == Program::Second ? "system2/" : "system/"; }

GameFile WindowPicture(Program game) {
  return {SystemFolder(game) + "window_base.bmp", Solid32(800, 140, 0xFF000000u | kWindowColour)};
}

StageRun::StageRun(Program g, const ScriptWriter& script, std::vector<GameFile> files,
                   testing_support::SessionOptions options)
    : game(g) {
  const std::string scripts = g == Program::Second ? "script2/" : "script/";
  files.emplace_back(scripts + "start.s", script.Stored());
  // The caller's own hook is kept and runs after the files are written, so it finds them in place
  // and may replace them.
  auto before = options.BeforeStart;
  options.BeforeStart = [files, before](platform::HeadlessBackend& backend, const std::filesystem::path& folder) {
    for (const auto& [path, bytes] : files) testing_support::WriteFile(folder / path, bytes);
    if (before) before(backend, folder);
  };
  session = std::make_unique<testing_support::Session>(GameValuesOf(g), options);
}

void StageRun::Start() {
  Story().LoadScript("start.s");
  TheApp->AppMode = ModeScript;
}

bool StageRun::FramesUntilMode(uint8_t mode, int limit) {
  // The mode is tested before each frame, so no frame runs if it is already current, and a newly
  // entered mode is left for the caller to step.
  for (int i = 0; i < limit && Mode() != mode; ++i) Frame();
  return Mode() == mode;
}

void StageRun::ClickFrame(int x, int y) {
  session->Backend().MouseDown(x, y, platform::KeyLButton);
  // The button goes up only after the frame, so the program sees it held for exactly this one.
  Frame();
  session->Backend().MouseUp(x, y, platform::KeyLButton);
}

uint32_t StageRun::PixelOf(ImageHandle* picture, int x, int y) {
  Surface* s = picture ? picture->GetSurface() : nullptr;
  // Real pixels are masked to 24 bits, so this value cannot be mistaken for a colour, white
  // included.
  if (!s || !s->HasPixels() || x < 0 || y < 0 || x >= s->Width() || y >= s->Height()) return 0xFFFFFFFFu;
  return *s->PixelAt(x, y) & 0xFFFFFF;
}

uint32_t StageRun::FramePixel(int frame, int x, int y) { return PixelOf(FrameAt(frame), x, y); }

ScriptWriter Script(Program game) { return ScriptWriter(game); }

void Pan(ScriptWriter& w, const PanMove& p) { w.Pan(p.frame, p.easing, p.draw, p.x0, p.y0, p.x1, p.y1, p.ms); }

}  // namespace modes_test
