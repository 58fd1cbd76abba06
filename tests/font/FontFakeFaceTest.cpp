// The renderer over a face with fixed metrics: blend values, placement, clipping, the
// ideographic space, glyphs that do not fit, and a face that cannot be made.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/font/Font.h"
#include "engine/image/ImageHandle.h"
#include "platform/GlyphFace.h"
#include "platform/Text.h"
#include "platform/glyph/FakeGlyphFace.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr int32_t kHeight = 24;
constexpr int32_t kAscent = 20;

// Puts a fake face and a headless backend behind Font and keeps raw pointers to both for
// inspection. A test sets prepare_ or failWith_ before it calls CreateFont, because the factory
// reads them at the moment a face is asked for; glyphs are then drawn into a Picture and checked
// pixel by pixel.
class FontFakeFace : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    backend_ = backend.get();
    platform::SetBackend(std::move(backend));
    // The lambda captures this, so TearDown has to remove the factory before the fixture is
    // destroyed. Requests are recorded ahead of the failure check, so failed attempts are listed
    // too.
    platform::SetGlyphFaceFactory([this](const platform::GlyphFaceRequest& r) {
      requests_.push_back(r);
      platform::GlyphFaceResult result;
      if (failWith_) {
        result.error = failWith_;
        return result;
      }
      auto face = std::make_unique<platform::FakeGlyphFace>(r.height, kAscent);
      // Ownership moves on with the result, so face_ is valid just as long as the receiver keeps
      // the face, and it points to the latest one made.
      face_ = face.get();
      if (prepare_) prepare_(*face_);
      result.face = std::move(face);
      return result;
    });
  }
  void TearDown() override {
    platform::SetGlyphFaceFactory(nullptr);
    platform::ClearBackend();
  }

  std::unique_ptr<ImageHandle> Picture(int32_t w, int32_t h, uint32_t fill) {
    auto image = std::make_unique<ImageHandle>();
    image->GetSurface()->Create(w, h);
    image->GetSurface()->Fill(fill, nullptr);
    return image;
  }
  static uint32_t Pixel(ImageHandle& image, int x, int y) { return *image.GetSurface()->PixelAt(x, y); }

  // A glyph of one row, one pixel per coverage value, its box starting at the pen.
  static platform::FakeGlyphFace::Glyph Row(std::vector<uint8_t> coverage) {
    // The origin's height equals the ascent, so the row lands at the top of the cell: y + 20 - 20.
    // The width is read from coverage before the vector is moved away.
    platform::FakeGlyphFace::Glyph g;
    g.metrics.blackBoxX = static_cast<int32_t>(coverage.size());
    g.metrics.blackBoxY = 1;
    g.metrics.originX = 0;
    g.metrics.originY = kAscent;
    g.metrics.advanceX = kHeight;
    g.coverage = std::move(coverage);
    return g;
  }

  platform::HeadlessBackend* backend_ = nullptr;
  platform::FakeGlyphFace* face_ = nullptr;
  std::function<void(platform::FakeGlyphFace&)> prepare_;
  std::vector<platform::GlyphFaceRequest> requests_;
  int32_t failWith_ = 0;
};

const char kA[] = "\x82\xA0";  // あ

TEST_F(FontFakeFace, DrawCharBlendsTwiceOverAllFourBytes) {
  // Coverage on the 0-64 scale; white over black.
  const std::vector<uint8_t> levels = {64, 48, 32, 16, 1, 0};
  // Two passes at half coverage take white over black to about 127 and then 191; rounding down
  // leaves 0xBD, which is 189. The fourth byte follows the others although the colour's own is 0.
  const uint32_t expected[] = {0xFEFEFEFE, 0xEDEDEDED, 0xBDBDBDBD, 0x6D6D6D6D, 0x04040404, 0};
  prepare_ = [&](platform::FakeGlyphFace& f) { f.SetGlyph(0x82A0, Row(levels)); };
  Font font;
  font.CreateFont(kHeight, false);
  auto image = Picture(8, 2, 0);
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, kA, 0x00FFFFFF), kHeight);
  for (size_t i = 0; i < levels.size(); ++i)
    EXPECT_EQ(Pixel(*image, static_cast<int>(i), 0), expected[i]) << "level " << int(levels[i]);
  EXPECT_EQ(Pixel(*image, 0, 1), 0u);
}

TEST_F(FontFakeFace, SeventeenLevelFormsBlendOnceAndKeepTheFourthByte) {
  // 0-64 values the fake turns into 17 levels 16, 8, 2, 1, 0.
  const std::vector<uint8_t> levels = {64, 32, 8, 4, 0};
  // Half coverage gives 0x7E here, against 0xBD after two passes. Level 1 of 16 already draws
  // nothing, and the fourth byte stays at the picture's 0.
  const uint32_t expected[] = {0x00FEFEFE, 0x007E7E7E, 0x001E1E1E, 0, 0};
  prepare_ = [&](platform::FakeGlyphFace& f) { f.SetGlyph(0x82A0, Row(levels)); };
  Font font;
  font.CreateFont(kHeight, false);
  for (auto draw : {&Font::DrawChar24, &Font::DrawCharSmall}) {
    auto image = Picture(8, 1, 0);
    EXPECT_EQ((font.*draw)(image.get(), 0, 0, kA, 0x00FFFFFF), kHeight);
    for (size_t i = 0; i < levels.size(); ++i)
      EXPECT_EQ(Pixel(*image, static_cast<int>(i), 0), expected[i]) << "pixel " << i;
  }
}

TEST_F(FontFakeFace, HalfCoverageOfAColourOverGrey) {
  prepare_ = [&](platform::FakeGlyphFace& f) { f.SetGlyph(0x82A0, Row({32})); };
  Font font;
  font.CreateFont(kHeight, false);
  // Red goes from 0x80 halfway to 0x20, which is 0x50, and in the second pass halfway again to
  // 0x38; rounding leaves 0x37. The coarse form stops after one pass at 0x4F and keeps the fourth
  // byte at 0xFF, where the fine form ends at 0xFD.
  auto fine = Picture(1, 1, 0xFF808080);
  font.DrawChar(fine.get(), 0, 0, kA, 0x00204060);
  EXPECT_EQ(Pixel(*fine, 0, 0), 0xFD374F67u);
  auto coarse = Picture(1, 1, 0xFF808080);
  font.DrawCharSmall(coarse.get(), 0, 0, kA, 0x00204060);
  EXPECT_EQ(Pixel(*coarse, 0, 0), 0xFF4F5F6Fu);
}

TEST_F(FontFakeFace, IdeographicSpaceDrawsNothingAndAdvancesByTheHeight) {
  Font font;
  font.CreateFont(26, false);
  auto image = Picture(40, 40, 0x00123456);
  for (auto draw : {&Font::DrawChar, &Font::DrawChar24, &Font::DrawCharSmall})
    EXPECT_EQ((font.*draw)(image.get(), 2, 2, "\x81\x40", 0x00FFFFFF), 26);
  // The space is handled without asking the face for a glyph, so its advance comes from the font's
  // height, here 26 and not the usual kHeight.
  EXPECT_EQ(face_->calls, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Pixel(*image, x, y), 0x00123456u);
}

TEST_F(FontFakeFace, CharacterCodesAndAdvances) {
  Font font;
  font.CreateFont(kHeight, false);
  auto image = Picture(64, 64, 0);
  // Two bytes form a code with the first one high, and a single byte is used as it is, with half
  // the advance. The literal "\xB1" "A" is split because A is a hex digit and would otherwise be
  // read as part of the escape.
  struct Case {
    const char* text;
    uint16_t code;
    uint16_t advance;
  } cases[] = {
      {kA, 0x82A0, 24},
      {"1", 0x31, 12},        // a digit of a day caption, by its byte
      {"\xB1" "A", 0xB141, 24},  // single-byte katakana is taken as a lead byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(font.DrawChar(image.get(), 0, 0, c.text, 0x00FFFFFF), c.advance) << c.code;
    EXPECT_EQ(face_->lastCode, c.code);
  }
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, "", 0x00FFFFFF), 0);
}

TEST_F(FontFakeFace, GlyphIsPlacedByItsOriginAndTheAscent) {
  platform::FakeGlyphFace::Glyph g;
  g.metrics = {2, 3, 5, 7, 24};  // 2 x 3 box, origin (5, 7)
  g.coverage.assign(6, 64);
  prepare_ = [&](platform::FakeGlyphFace& f) { f.SetGlyph(0x82A0, g); };
  Font font;
  font.CreateFont(kHeight, false);
  auto image = Picture(40, 40, 0);
  font.DrawChar(image.get(), 10, 4, kA, 0x00FFFFFF);
  // Box top-left at (10 + 5, 4 + 20 - 7).
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 15 && x < 17 && y >= 17 && y < 20;
      ASSERT_EQ(Pixel(*image, x, y) != 0, inside) << x << "," << y;
    }
}

TEST_F(FontFakeFace, GlyphAcrossThePictureEdgesDrawsOnlyItsInside) {
  // The default glyph is a full 24 x 24 box from the cell's top-left.
  prepare_ = [&](platform::FakeGlyphFace& f) {
    platform::FakeGlyphFace::Glyph g;
    g.metrics = {24, 24, 0, kAscent, 24};
    g.coverage.assign(24 * 24, 64);
    f.SetGlyph(0x82A0, g);
  };
  Font font;
  font.CreateFont(kHeight, false);
  // In turn: the top left corner, the bottom right corner, wholly to the left, wholly below,
  // across the left and bottom edges, and across the top and right edges. At (-12, -12) the 24
  // pixel box covers 0 to 11 both ways. The advance stays 24 even when nothing is visible.
  struct Case {
    int x, y;
  } cases[] = {{-12, -12}, {10, 10}, {-30, 0}, {0, 25}, {-5, 8}, {8, -20}};
  for (const Case& c : cases) {
    auto image = Picture(20, 20, 0x00000001);
    EXPECT_EQ(font.DrawChar(image.get(), c.x, c.y, kA, 0x00FFFFFF), 24);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= c.x && x < c.x + 24 && y >= c.y && y < c.y + 24;
        ASSERT_EQ(Pixel(*image, x, y), inside ? 0xFEFEFEFEu : 0x00000001u)
            << "cell at " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
  }
}

TEST_F(FontFakeFace, GlyphsThatDoNotFitTheBufferAreNotDrawn) {
  prepare_ = [&](platform::FakeGlyphFace& f) {
    platform::FakeGlyphFace::Glyph huge;
    huge.metrics = {300, 300, 0, kAscent, 24};  // 90,000 bytes
    huge.coverage.assign(300 * 300, 64);
    f.SetGlyph(0x82A0, huge);
    // Refused glyphs still advance by 24, so the text after them keeps its place; just the missing
    // one returns 0.
    f.SetClaimedSize(0x82A2, 16);  // a 12 x 24 box said to need 16 bytes
    f.SetClaimedSize(0x82A4, 1 << 20);
    f.SetMissing(0x82A6);
  };
  Font font;
  font.CreateFont(kHeight, false);
  struct Case {
    const char* text;
    uint16_t advance;
  } cases[] = {{"\x82\xA0", 24}, {"\x82\xA2", 24}, {"\x82\xA4", 24}, {"\x82\xA6", 0}};
  for (const Case& c : cases) {
    auto image = Picture(64, 64, 0);
    EXPECT_EQ(font.DrawChar(image.get(), 0, 0, c.text, 0x00FFFFFF), c.advance);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(Pixel(*image, x, y), 0u);
  }
}

TEST_F(FontFakeFace, EmptyOrMissingPictureIsLeftAlone) {
  Font font;
  font.CreateFont(kHeight, false);
  // The handle never gets a Create, so it has no pixels to draw on. The advance is still returned,
  // with no picture at all as well.
  ImageHandle empty;
  EXPECT_EQ(font.DrawChar(&empty, 0, 0, kA, 0x00FFFFFF), 24);
  EXPECT_EQ(font.DrawChar(nullptr, 0, 0, kA, 0x00FFFFFF), 24);
}

TEST_F(FontFakeFace, HeightFromAScriptIsKeptInRange) {
  Font font;
  // The largest height has to stay last: the font keeps it after the loop, and the drawing below
  // relies on that.
  struct Case {
    int32_t asked, used;
  } cases[] = {{24, 24}, {12, 12}, {0, Font::kMinHeight}, {-40, Font::kMinHeight},
               {100000, Font::kMaxHeight}};
  for (const Case& c : cases) {
    font.CreateFont(c.asked, false);
    EXPECT_EQ(font.Size(), c.used);
    EXPECT_EQ(requests_.back().height, c.used);
  }
  // Even the largest full-width glyph fits the buffer.
  auto image = Picture(8, 8, 0);
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, kA, 0x00FFFFFF), Font::kMaxHeight);
  EXPECT_EQ(Pixel(*image, 0, 0), 0xFEFEFEFEu);
}

TEST_F(FontFakeFace, FacesAskedForEachDirection) {
  Font font;
  font.CreateFont(24, false);
  font.CreateFont(24, true);
  ASSERT_EQ(requests_.size(), 2u);
  // Names reach the factory as Shift-JIS and are converted for the comparison. The leading @ is
  // the Windows mark for the form of a face whose glyphs are turned for vertical writing.
  EXPECT_EQ(platform::SjisToUtf8(requests_[0].faceNameSjis), "ＭＳ ゴシック");
  EXPECT_FALSE(requests_[0].vertical);
  EXPECT_EQ(platform::SjisToUtf8(requests_[1].faceNameSjis), "@ＭＳ 明朝");
  EXPECT_TRUE(requests_[1].vertical);
}

TEST_F(FontFakeFace, FailedFaceShowsTheErrorAndLaterDrawsNothing) {
  failWith_ = 5;
  Font font;
  font.CreateFont(24, false);
  // An ASSERT, because the lines below index the first box and must not run on an empty list.
  ASSERT_EQ(backend_->Boxes().size(), 1u);
  EXPECT_EQ(backend_->Boxes()[0].text, "[5]");
  EXPECT_EQ(backend_->Boxes()[0].caption, "CreateFont");
  EXPECT_EQ(backend_->Boxes()[0].buttons, platform::BoxButtons::Ok);
  EXPECT_FALSE(font.HasFace());
  auto image = Picture(30, 30, 0);
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, kA, 0x00FFFFFF), 0);
  EXPECT_EQ(font.DrawCharSmall(image.get(), 0, 0, "1", 0x00FFFFFF), 0);
  EXPECT_EQ(Pixel(*image, 5, 5), 0u);
  // One box per attempt; a later success draws again.
  font.CreateFont(12, false);
  EXPECT_EQ(backend_->Boxes().size(), 2u);
  // The factory reads this on its next call, so the same Font recovers without being rebuilt.
  failWith_ = 0;
  font.CreateFont(24, false);
  EXPECT_EQ(backend_->Boxes().size(), 2u);
  EXPECT_EQ(font.DrawChar(image.get(), 0, 0, kA, 0x00FFFFFF), 24);
}

}  // namespace
