// The glyph cache: drawing through it gives the pixels of drawing without it (any height,
// both level counts, clipped at every edge, after evictions), the face is asked once per
// character, height and level count, and the kept bytes stay within the budget.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/font/Font.h"
#include "engine/font/ShiftJis.h"
#include "engine/image/ImageHandle.h"
#include "platform/GlyphFace.h"
#include "platform/Text.h"
#include "platform/glyph/FaceFinder.h"
#include "platform/glyph/FakeGlyphFace.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

const std::string& Text() {
  static const std::string text = platform::Utf8ToSjis("夜明け前の港町に、静かな霧が流れていた。1A「ミオ」");
  return text;
}

// Glyphs of uneven coverage, placed by origins of their own, different at each height.
platform::FakeGlyphFace::Glyph NoisyGlyph(uint16_t code, int32_t height) {
  std::mt19937 rng(code * 131u + uint32_t(height));
  platform::FakeGlyphFace::Glyph g;
  const int32_t w = 1 + int32_t(rng() % uint32_t(height + 3)), h = 1 + int32_t(rng() % uint32_t(height + 3));
  g.metrics = {w, h, int32_t(rng() % 4) - 1, height - int32_t(rng() % 4), height};
  g.coverage.resize(size_t(w) * h);
  for (auto& c : g.coverage) c = rng() % 3 == 0 ? 0 : uint8_t(rng() % 65);
  return g;
}

// Counts its requests where the test can read them after the face is gone.
class CountingFace : public platform::FakeGlyphFace {
 public:
  CountingFace(int32_t height, int32_t ascent, int* count) : FakeGlyphFace(height, ascent), count_(count) {}
  int64_t GlyphOutline(uint16_t code, platform::GlyphLevels levels, platform::GlyphMetrics& metrics,
                       std::span<uint8_t> buffer) override {
    ++*count_;
    return FakeGlyphFace::GlyphOutline(code, levels, metrics, buffer);
  }

 private:
  int* count_;
};

class GlyphCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>());
  }
  void TearDown() override {
    platform::SetGlyphFaceFactory(nullptr);
    platform::ClearBackend();
  }
  void UseNoisyFace() {
    platform::SetGlyphFaceFactory([this](const platform::GlyphFaceRequest& r) {
      auto face = std::make_unique<CountingFace>(r.height, r.height * 5 / 6, &faceCalls_);
      for (size_t i = 0; i < Text().size();) {
        const auto* b = reinterpret_cast<const unsigned char*>(Text().c_str() + i);
        const bool pair = b[0] >= 0x80;
        const uint16_t code = pair ? uint16_t(b[0] << 8 | b[1]) : b[0];
        face->SetGlyph(code, NoisyGlyph(code, r.height));
        i += pair ? 2 : 1;
      }
      face->SetMissing(0x82A2);  // い
      platform::GlyphFaceResult result;
      result.face = std::move(face);
      return result;
    });
  }
  int FaceCalls() const { return faceCalls_; }

  int faceCalls_ = 0;
};

std::unique_ptr<ImageHandle> Textured(int w, int h) {
  auto image = std::make_unique<ImageHandle>();
  image->GetSurface()->Create(w, h);
  std::mt19937 rng(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) *image->GetSurface()->PixelAt(x, y) = rng();
  return image;
}

using DrawFn = uint16_t (Font::*)(ImageHandle*, int32_t, int32_t, const char*, uint32_t);

// What the message window, its ruby, the backlog and a "#s" code draw, at pens inside and
// across every edge of the picture; twice, so the second pass comes from the cache.
std::vector<uint32_t> DrawEverything(Font& font) {
  auto image = Textured(160, 90);
  struct Pass {
    int height;
    DrawFn draw;
    int x, y;
    uint32_t colour;
  } passes[] = {
      {24, &Font::DrawChar, 3, 4, 0x00000000},    {24, &Font::DrawChar, 2, 3, 0x00FFFFFF},
      {12, &Font::DrawCharSmall, 2, -5, 0x00FFFFFF}, {24, &Font::DrawChar24, -9, 40, 0x00FF00FF},
      {32, &Font::DrawChar, 100, 70, 0x00204060}, {24, &Font::DrawChar, -30, -10, 0x00FFFFFF},
      {24, &Font::DrawChar, 140, 80, 0x00FFFFFF},
  };
  for (int round = 0; round < 2; ++round)
    for (const Pass& p : passes) {
      font.CreateFont(p.height, false);
      int x = p.x, y = p.y;
      for (size_t i = 0; i < Text().size();) {
        const char* c = Text().c_str() + i;
        x += (font.*p.draw)(image.get(), x, y, c, p.colour);
        if (x > 150) x = p.x, y += p.height;
        i += IsLeadByte(c) ? 2 : 1;
      }
    }
  const Surface& s = *image->GetSurface();
  return std::vector<uint32_t>(s.Pixels(), s.Pixels() + size_t(s.Width()) * s.Height());
}

TEST_F(GlyphCacheTest, CachedDrawingGivesThePixelsOfUncachedDrawing) {
  const bool real = platform::FaceFinder::Find(platform::Utf8ToSjis("ＭＳ ゴシック")).has_value();
  for (bool noisy : {true, false}) {
    if (!noisy && !real) continue;
    if (noisy) UseNoisyFace();
    else platform::SetGlyphFaceFactory(nullptr);
    Font uncached;
    uncached.SetGlyphCacheBudget(0);
    const std::vector<uint32_t> expected = DrawEverything(uncached);
    EXPECT_EQ(uncached.Glyphs().Count(), 0u);

    Font cached;
    EXPECT_EQ(DrawEverything(cached), expected) << (noisy ? "noisy face" : "installed face");
    EXPECT_GT(cached.Glyphs().Count(), 0u);

    // A budget of a few glyphs evicts all the time; the pixels stay the same.
    Font small;
    small.SetGlyphCacheBudget(3 * 1024);
    EXPECT_EQ(DrawEverything(small), expected) << (noisy ? "noisy face" : "installed face");
    EXPECT_LE(small.Glyphs().Bytes(), 3u * 1024);
  }
}

TEST_F(GlyphCacheTest, FaceIsAskedOncePerCharacterHeightAndLevels) {
  UseNoisyFace();
  Font font;
  auto image = Textured(64, 64);
  const char* a = "\x82\xA0";  // あ
  const char* missing = "\x82\xA2";
  font.CreateFont(24, false);
  font.DrawChar(image.get(), 0, 0, a, 0x00FFFFFF);
  font.DrawChar(image.get(), 1, 1, a, 0x00000000);
  EXPECT_EQ(FaceCalls(), 1);
  font.DrawCharSmall(image.get(), 0, 0, a, 0x00FFFFFF);  // 17 levels: a bitmap of its own
  font.DrawChar24(image.get(), 0, 0, a, 0x00FFFFFF);     // the same 17 levels
  EXPECT_EQ(FaceCalls(), 2);
  // A character the face lacks advances 0 each time, and is not asked for again.
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, missing, 0x00FFFFFF), 0);
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, missing, 0x00FFFFFF), 0);
  EXPECT_EQ(FaceCalls(), 3);
  // A ruby's height and back: the 24-pixel glyphs outlive the change of face.
  font.CreateFont(12, false);
  font.DrawChar(image.get(), 0, 0, a, 0x00FFFFFF);
  EXPECT_EQ(FaceCalls(), 4);
  font.CreateFont(24, false);
  font.DrawChar(image.get(), 0, 0, a, 0x00FFFFFF);
  EXPECT_EQ(FaceCalls(), 4);
  font.CreateFont(24, true);  // the other face
  font.DrawChar(image.get(), 0, 0, a, 0x00FFFFFF);
  EXPECT_EQ(FaceCalls(), 5);
}

TEST_F(GlyphCacheTest, KeptBytesStayWithinTheBudget) {
  Font font;  // the fake face of full boxes
  platform::SetGlyphFaceFactory([](const platform::GlyphFaceRequest& r) {
    platform::GlyphFaceResult result;
    result.face = std::make_unique<platform::FakeGlyphFace>(r.height, r.height);
    return result;
  });
  auto image = Textured(8, 8);
  font.SetGlyphCacheBudget(64 * 1024);
  font.CreateFont(24, false);
  for (int code = 0x8890; code < 0x8890 + 400; ++code) {
    const char c[3] = {char(code >> 8), char(code & 0xFF), 0};
    font.DrawChar(image.get(), 0, 0, c, 0x00FFFFFF);
    ASSERT_LE(font.Glyphs().Bytes(), 64u * 1024);
  }
  EXPECT_GT(font.Glyphs().Count(), 50u);
  // A glyph larger than the whole budget is drawn but not kept.
  font.CreateFont(Font::kMaxHeight, false);
  font.SetGlyphCacheBudget(16 * 1024);
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, "\x82\xA0", 0x00FFFFFF), Font::kMaxHeight);
  EXPECT_EQ(*image->GetSurface()->PixelAt(0, 0), 0xFEFEFEFEu);
  EXPECT_LE(font.Glyphs().Bytes(), 16u * 1024);
  font.SetGlyphCacheBudget(0);
  EXPECT_EQ(font.Glyphs().Count(), 0u);
  EXPECT_EQ(font.Glyphs().Bytes(), 0u);
}

}  // namespace
