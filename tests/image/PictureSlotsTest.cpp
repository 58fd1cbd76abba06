/*
 * Exercises the globally held pictures (back buffer, frame table, snapshot, rule picture) and the
 * rectangle helpers that draw between pictures. The slots are shared state, so the fixture creates
 * them before a test and empties them after it, while the RectHelpers tests need no slots and work
 * on pictures of their own. Pictures get into slots by direct assignment, by loading a file or by
 * a snapshot, and are read back through FrameAt and PixelAt. The paint test also installs a
 * headless backend to see what reaches the window.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/image/PictureSlots.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/image/ImageTestSupport.h"
#include "tools/bmp/BmpWriter.h"

namespace {

using image_test::MakeFilled;
using image_test::MakeSolid;

class PictureSlots : public ::testing::Test {
 protected:
  void SetUp() override { CreatePictureSlots(); }
  // Both calls are needed to leave nothing for the next test: the snapshot, for one, is released
  // by FreeStoryPictures.
  void TearDown() override {
    DestroyPictureSlots();
    FreeStoryPictures();
  }
};

TEST_F(PictureSlots, WindowCreationMakesTheBackBufferAndFrameZero) {
  ASSERT_TRUE(FrameTable);
  ASSERT_TRUE(BackBuffer);
  Surface* back = BackBuffer->GetSurface();
  EXPECT_TRUE(back->IsWindowBacked());
  EXPECT_EQ(back->Width(), 800);
  EXPECT_EQ(back->Height(), 600);
  EXPECT_EQ(back->Pitch(), 3200);
  EXPECT_EQ(back->ColorKey(), 0x0000FF00u);
  EXPECT_EQ(*back->PixelAt(799, 599), 0u);
  ImageHandle* stage = FrameAt(0);
  ASSERT_NE(stage, nullptr);
  EXPECT_FALSE(stage->GetSurface()->IsWindowBacked());
  EXPECT_EQ(stage->GetWidth(), 800);
  for (int i = 1; i < kFrameCount; ++i) EXPECT_EQ(FrameAt(i), nullptr) << i;
  // An index just outside the table on either side gives null, as an empty slot does.
  EXPECT_EQ(FrameAt(-1), nullptr);
  EXPECT_EQ(FrameAt(kFrameCount), nullptr);
}

TEST_F(PictureSlots, DestructionEmptiesEverySlot) {
  // An occupied slot besides frame 0 shows that destruction reaches further into the table than
  // the picture made at creation.
  FrameTable->Frame[31] = MakePicture(4, 4);
  DestroyPictureSlots();
  EXPECT_FALSE(BackBuffer);
  EXPECT_FALSE(FrameTable);
  // FrameAt has to cope with the table itself being gone.
  EXPECT_EQ(FrameAt(0), nullptr);
  // A second session starts from nothing again.
  CreatePictureSlots();
  EXPECT_EQ(FrameAt(31), nullptr);
  EXPECT_NE(FrameAt(0), nullptr);
}

TEST_F(PictureSlots, SnapshotCopiesTheBackBuffer) {
  BackBuffer->GetSurface()->Fill(0x00336699, nullptr);
  *BackBuffer->GetSurface()->PixelAt(5, 5) = 0x0000FF00;  // a key-green pixel stays black
  TakeSnapshot(ScreenSnapshot);
  ASSERT_TRUE(ScreenSnapshot);
  EXPECT_EQ(*ScreenSnapshot->GetSurface()->PixelAt(799, 599), 0x00336699u);
  // The snapshot is not an exact copy: pixels of the key colour don't carry over and read as 0.
  EXPECT_EQ(*ScreenSnapshot->GetSurface()->PixelAt(5, 5), 0u);
  FreeStoryPictures();
  EXPECT_FALSE(ScreenSnapshot);
}

TEST_F(PictureSlots, LoadPictureTakesTheFilesSize) {
  image_test::TempGameFolder folder;
  const std::vector<uint8_t> bytes = bmp::EncodeBmp(bmp::MakeRgb24(3, 2, {1, 2, 3, 4, 5, 6}));
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadPicture opens it.
  std::ofstream(folder.Path() / "pic.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  EXPECT_EQ(LoadPicture(FrameTable->Frame[2], "pic.bmp"), 0);
  EXPECT_EQ(FrameAt(2)->GetWidth(), 3);
  // A failed load returns 1 but still leaves a picture of width 0 in the slot, so a filled slot is
  // no proof of success.
  EXPECT_EQ(LoadPicture(RuleImage, "missing.bmp"), 1);
  ASSERT_TRUE(RuleImage);
  EXPECT_EQ(RuleImage->GetWidth(), 0);
}

TEST_F(PictureSlots, PaintShowsTheBackBufferInTheWindow) {
  auto backend = std::make_unique<platform::HeadlessBackend>();
  // The pointer is taken before the move below empties the unique_ptr; it serves the checks up to
  // ClearBackend.
  platform::HeadlessBackend* b = backend.get();
  platform::SetBackend(std::move(backend));
  ASSERT_TRUE(b->CreateMainWindow("t", 800, 600));
  BackBuffer->GetSurface()->Fill(0x00102030, nullptr);
  *BackBuffer->GetSurface()->PixelAt(799, 10) = 0x00ABCDEF;
  // The rectangle reaches 100 columns past the buffer and is cut to it. Its right and bottom edges
  // are exclusive, so row 19 is the last one painted.
  PaintFromBackBuffer(Rect{700, 0, 900, 20});
  EXPECT_EQ(b->WindowPixelAt(799, 10), 0x00ABCDEFu);
  EXPECT_EQ(b->WindowPixelAt(700, 19), 0x00102030u);
  EXPECT_EQ(b->WindowPixelAt(699, 0), 0u);  // outside the painted area
  ASSERT_EQ(b->Paints().size(), 1u);
  PaintFromBackBuffer(Rect{900, 0, 1000, 10});  // nothing of the buffer there
  EXPECT_EQ(b->Paints().size(), 1u);
  platform::ClearBackend();
}

TEST(RectHelpers, BlitRectIsAKeyedCopyOfTheRectangle) {
  auto src = MakeFilled(6, 6, [](int32_t x, int32_t y) { return x == 2 ? 0x0000FF00u : uint32_t(y * 10 + x); });
  auto dst = MakeSolid(8, 8, 0x00FFFFFF);
  // The 3 by 2 block at (1, 2) goes to (1, 1): the first pixel is 2 * 10 + 1 = 21, the last, from
  // (3, 3), is 33. The source's column 2 holds the key and lands on column 2, which stays white.
  EXPECT_TRUE(BlitRect(dst.get(), 1, 1, src.get(), 1, 2, 3, 2));
  const Surface& d = *dst->GetSurface();
  EXPECT_EQ(*d.PixelAt(1, 1), 21u);
  EXPECT_EQ(*d.PixelAt(2, 1), 0x00FFFFFFu);  // key skipped
  EXPECT_EQ(*d.PixelAt(3, 2), 33u);
  EXPECT_EQ(*d.PixelAt(4, 1), 0x00FFFFFFu);
  EXPECT_EQ(*d.PixelAt(1, 3), 0x00FFFFFFu);
}

TEST(RectHelpers, BlendRectCopiesThenBlends) {
  auto first = MakeSolid(4, 4, 0x00FFFFFF);
  auto second = MakeSolid(4, 4, 0x00000000);
  // The second picture is black, so what remains is the first one's share: 255 * (255 - 128) / 256
  // = 126 = 0x7E, and for level 1, 255 * 254 / 256 = 253 = 0xFD. Level 300 gives the same as 255.
  for (auto [level, want] : {std::pair{uint16_t(128), 0x007E7E7Eu}, {uint16_t(255), 0x00000000u},
                             {uint16_t(1), 0x00FDFDFDu}, {uint16_t(300), 0x00000000u}}) {
    auto dst = MakeSolid(4, 4, 0x00123456);
    EXPECT_TRUE(BlendRect(dst.get(), first.get(), 0, 0, second.get(), 1, 1, 2, 2, level, 0));
    EXPECT_EQ(*dst->GetSurface()->PixelAt(1, 1), want) << level;
    EXPECT_EQ(*dst->GetSurface()->PixelAt(2, 2), 0x00123456u);
  }
  // At level 0 not even the copy of the first picture takes place, yet the call returns true.
  auto dst = MakeSolid(4, 4, 0x00123456);
  EXPECT_TRUE(BlendRect(dst.get(), first.get(), 0, 0, second.get(), 0, 0, 4, 4, 0, 0));
  EXPECT_EQ(*dst->GetSurface()->PixelAt(0, 0), 0x00123456u);
  // The soft-edge wipes pass the destination as the first source.
  auto self = MakeSolid(4, 4, 0x00FFFFFF);
  BlendRect(self.get(), self.get(), 0, 0, second.get(), 0, 0, 4, 4, 128, 0);
  EXPECT_EQ(*self->GetSurface()->PixelAt(3, 3), 0x007E7E7Eu);
}

TEST(RectHelpers, ForwardersReachTheOwnedSurface) {
  auto src = MakeSolid(3, 3, 0x80FFFFFF);
  auto dst = MakeSolid(5, 4, 0x00000000);
  EXPECT_EQ(dst->GetWidth(), 5);
  EXPECT_EQ(dst->GetHeight(), 4);
  EXPECT_EQ(dst->BltAlpha(src.get(), 0, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(*dst->GetSurface()->PixelAt(2, 2), 0x007F7F7Fu);
  // Placed at column 3 of 5, the source is cut to two columns. The keyed copy keeps the fourth
  // byte 0x80, whereas the alpha blit above left 0 there.
  EXPECT_EQ(dst->BltKeyed(src.get(), 3, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(*dst->GetSurface()->PixelAt(4, 0), 0x80FFFFFFu);
}

}  // namespace
