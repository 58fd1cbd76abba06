/*
 * Builds and recolours the pictures that make up the stage. New pictures replace whatever their
 * slot owned, and the tint and gradient blend straight into the surface they are given, so
 * applying either twice compounds its effect. Both do nothing when the stage has no surface.
 */
#include "scenario/stage/StagePictures.h"

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"

namespace {
constexpr Rect kStage{0, 0, kScreenWidth, kScreenHeight};

// Repeats one level in the three low bytes: 0x80 becomes 0x808080. The level must stay within 255,
// or it would carry into the next channel.
uint32_t EveryChannel(uint32_t level) { return level * 0x010101u; }
}  // namespace

ImageHandle& NewStagePicture(std::unique_ptr<ImageHandle>& slot) {
  // The old picture is freed before the new one is made, so references to it end here.
  slot.reset();
  slot = MakePicture(kScreenWidth, kScreenHeight);
  return *slot;
}

void CopyFrameOneToBackUp() {
  // BackUp is replaced before Frame 1 is looked up, which is why it ends up fresh even without a
  // Frame 1.
  ImageHandle& backUp = NewStagePicture(BackUp);
  if (ImageHandle* stage = FrameAt(1)) backUp.BltKeyed(stage, 0, 0, &kStage, nullptr, nullptr);
}

void ClearPlacements() {
  App& app = Need(TheApp, "TheApp");
  for (int k = 0; k < kCharSlots; ++k) {
    app.CharX[k] = 0;
    app.CharShown[k] = 0;
    app.CharFace[k] = 0;
  }
}

std::string DataFolderPath(uint32_t kind, std::string_view name) {
  std::string folder;
  Need(TheDataFolders, "TheDataFolders").GetFolderPath(&folder, kind);
  // No separator is inserted between folder and name.
  return folder.append(name);
}

void DrawStageTint(ImageHandle& stage, uint32_t tint) {
  const uint32_t a = tint >> 24;
  if (a == 0 || !stage.GetSurface()) return;
  std::unique_ptr<ImageHandle> colour = MakePicture(kScreenWidth, kScreenHeight);
  if (Surface* c = colour->GetSurface()) c->Fill(tint, &kStage);
  // The two weights add up to 255. With a = 64, an old channel of 200 and a colour of 100 give 149
  // + 25 = 174.
  stage.GetSurface()->BltBlend(colour.get(), 0, 0, EveryChannel(255 - a), EveryChannel(a), &kStage, nullptr, nullptr);
}

void DrawStageGradient(ImageHandle& stage) {
  Surface* s = stage.GetSurface();
  if (!s) return;
  // Every strip is the same black pair of rows, so one serves them all.
  std::unique_ptr<ImageHandle> strip = MakePicture(kScreenWidth, 2);
  const Rect rows{0, 0, kScreenWidth, 2};
  for (uint32_t i = 0; i < 256; ++i) {
    // At i = 0 the rows turn black; at i = 128 a channel of 200 drops to 100. At i = 255 the level
    // is 0 and the blend is skipped.
    const uint32_t level = 255 - i;
    if (level > 0)
      s->BltBlend(strip.get(), 0, static_cast<int32_t>(2 * i), EveryChannel(i), EveryChannel(level), &rows, nullptr,
                  nullptr);
  }
}
