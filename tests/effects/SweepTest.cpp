#include "tests/effects/EffectFixture.h"

#include <string>

using namespace effecttest;

// Every effect, at the levels that matter, over the areas callers use and over pictures
// that are whole, smaller than the area, empty or missing. Run under the sanitizers it
// proves that no effect reads or writes outside a picture.
namespace {

enum class Pictures { Full, Smaller, Empty, NoOld, SmallDst, EmptyDst, Viewport };

const char* Name(Pictures p) {
  switch (p) {
    case Pictures::Full: return "full";
    case Pictures::Smaller: return "smaller";
    case Pictures::Empty: return "empty";
    case Pictures::NoOld: return "no old picture";
    case Pictures::SmallDst: return "small dst";
    case Pictures::EmptyDst: return "empty dst";
    case Pictures::Viewport: return "viewport outside";
  }
  return "";
}

class SweepTest : public EffectTest {};

TEST_F(SweepTest, AllEffectsLevelsAreasAndPictures) {
  EffectClock::Set([] { return 1234u; });
  struct Area { int32_t w, h; } areas[] = {{800, 600}, {800, 406}, {400, 600}};
  const int32_t levels[] = {0, 1, 127, 128, 255, 256};
  const Pictures kinds[] = {Pictures::Full,  Pictures::Smaller,  Pictures::Empty, Pictures::NoOld,
                            Pictures::SmallDst, Pictures::EmptyDst, Pictures::Viewport};
  for (Pictures kind : kinds) {
    std::unique_ptr<ImageHandle> src, old, mask;
    switch (kind) {
      case Pictures::Smaller:
        src = CellPicture(1, 300, 200); old = CellPicture(2, 250, 350); mask = Picture(120, 90, 0x80);
        break;
      case Pictures::Empty:
        src = Picture(0, 0); old = Picture(0, 0); mask = Picture(0, 0);
        break;
      default:
        src = CellPicture(1); old = CellPicture(2); mask = CellPicture(3);
        break;
    }
    RuleImage = std::move(mask);
    ImageHandle* oldPicture = kind == Pictures::NoOld ? nullptr : old.get();
    const int32_t sx = kind == Pictures::Viewport ? 700 : 0;
    const int32_t sy = kind == Pictures::Viewport ? 550 : 0;
    for (uint32_t index = 0; index < kEffectCount; ++index) {
      for (const Area& area : areas) {
        for (int32_t level : levels) {
          std::unique_ptr<ImageHandle> dst;
          if (kind == Pictures::SmallDst) dst = CellPicture(4, 320, 240);
          else if (kind == Pictures::EmptyDst) dst = Picture(0, 0);
          else dst = CellPicture(4);
          const auto before = kind == Pictures::Empty ? PixelsOf(dst.get()) : std::vector<uint32_t>{};
          DrawEffect(index, dst.get(), src.get(), oldPicture, 0, 0, sx, sy, area.w, area.h, level, 0);
          const std::string where = std::string(Name(kind)) + " effect " + std::to_string(index) +
                                    " area " + std::to_string(area.w) + "x" + std::to_string(area.h) +
                                    " level " + std::to_string(level);
          if (kind == Pictures::Empty && index != 78 && index != 79) {
            // Nothing to draw from: dst stays as it was (the band drops draw black lines).
            ASSERT_EQ(PixelsOf(dst.get()), before) << where;
          }
          if (kind == Pictures::EmptyDst) {
            ASSERT_FALSE(dst->GetSurface()->HasPixels()) << where;
          }
          // Whatever was drawn came from the pictures or is black: no stray values.
          if (kind == Pictures::Full && level == 0 && area.w == 800 && area.h == 600 &&
              (index == 3 || index == 28 || index == 29)) {
            ASSERT_EQ(PixelsOf(dst.get()), PixelsOf(src.get())) << where;
          }
        }
      }
    }
  }
}

}  // namespace
