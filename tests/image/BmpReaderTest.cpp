/*
 * Builds BMP files in memory with the writer and checks what the reader and the surfaces make of
 * them. Most tests go through LoadBytes, which turns bytes into a DIB block and the block into
 * surface pixels; the later ones call ImageHandle::Load on real files in a temporary game folder,
 * loose or packed. Failures come in two kinds: a file refused while its bytes are read leaves the
 * old picture alone, while one whose depth cannot be converted has already resized it. Expected
 * pixels are listed with the top row first, although the file stores the bottom row first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/image/BmpFormat.h"
#include "engine/image/SurfaceGeneric.h"
#include "tests/image/ImageTestSupport.h"
#include "tools/bmp/BmpWriter.h"
#ifdef OSTREL_HAVE_PACK_WRITER
#include "engine/files/PackFlags.h"
#include "tools/pack/PackWriter.h"
#endif

namespace {

using bmp::BmpImage;
using image_test::PixelsOf;

// Leaves palette, masks and pixels to the caller. Pixels are given in the file's own form: palette
// indexes up to 8 bits, raw words at 16 bits, colours above that.
BmpImage Img(int32_t w, int32_t h, uint16_t bits, uint32_t compression = 0) {
  BmpImage im;
  im.width = w;
  im.height = h;
  im.bits = bits;
  im.compression = compression;
  return im;
}

// Reads the bytes as Load does after opening the file: 0 when loaded.
int LoadBytes(Surface& s, const std::vector<uint8_t>& file) {
  DibHandle dib = Surface::ReadBmpBytes(file);
  // This test has to come first, because FromDib returns 1 for a null block and a refused file
  // would then count as loaded.
  if (!dib) return 1;
  return s.FromDib(std::move(dib), 0) != 0 ? 0 : 1;
}

// Element i is (i * mul + 3) % mod, so mod keeps the values inside a palette or colour range. With
// 7 and 2 the row runs 1, 0, 1, 0.
std::vector<uint32_t> Sequence(size_t n, uint32_t mul, uint32_t mod) {
  std::vector<uint32_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint32_t(i * mul + 3) % mod;
  return v;
}

const std::vector<uint32_t> kPalette16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct DepthCase {
  const char* name;
  BmpImage image;
  std::vector<uint32_t> expected;  // top row first
};

std::vector<DepthCase> DepthCases() {
  std::vector<DepthCase> cases;
  {
    // Ten pixels at one bit end inside the second byte, so the reader has to stop partway through
    // a byte and then skip the row's padding.
    BmpImage im = Img(10, 3, 1);
    im.palette = {0x102030, 0xA0B0C0};
    im.pixels = Sequence(30, 7, 2);
    std::vector<uint32_t> e;
    for (uint32_t i : im.pixels) e.push_back(im.palette[i]);
    cases.push_back({"1 bit, width 10", im, e});
  }
  {
    // Five pixels at four bits use two and a half bytes, so the last byte of a row holds a single
    // pixel.
    BmpImage im = Img(5, 3, 4);
    im.palette = kPalette16;
    im.pixels = Sequence(15, 5, 16);
    std::vector<uint32_t> e;
    for (uint32_t i : im.pixels) e.push_back(im.palette[i]);
    cases.push_back({"4 bit, odd width", im, e});
  }
  {
    // Sixteen entries used: the rest of the table is black, and the rows follow the
    // sixteen entries in the file.
    BmpImage im = Img(7, 2, 8);
    im.palette = kPalette16;
    // Indexes 16, 200 and 255 lie past the sixteen colours and must come out black.
    im.pixels = {0, 1, 2, 15, 14, 200, 16, 9, 9, 9, 255, 3, 4, 5};
    std::vector<uint32_t> e;
    for (uint32_t i : im.pixels) e.push_back(i < 16 ? im.palette[i] : 0);
    cases.push_back({"8 bit, 16 colours used", im, e});
  }
  {
    BmpImage im = Img(3, 2, 16);
    // Each five-bit channel is moved up by three bits, so 0x1F becomes 0xF8 and not 0xFF. The top
    // bit is ignored, which makes 0x8000 black, and 0x4210 has 16 in every channel, giving 0x80.
    im.pixels = {0x7FFF, 0x001F, 0x03E0, 0x7C00, 0x8000, 0x4210};
    cases.push_back({"16 bit 5-5-5", im,
                     {0xF8F8F8, 0x0000F8, 0x00F800, 0xF80000, 0x000000, 0x808080}});
  }
  {
    // 5-6-5 masks do not change the reading: 0xF800 is red 0x1F in 5-6-5 but 5-5-5
    // takes bits 10 to 14 (0x1E) as red and bits 5 to 9 (0) as green.
    BmpImage im = Img(2, 1, 16, 3);
    im.masks = {0xF800, 0x07E0, 0x001F};
    // The second pixel, 0x07E0, fills all five green bits (0xF8) and also sets bit 10, the lowest
    // red bit, which becomes 0x08.
    im.pixels = {0xF800, 0x07E0};
    cases.push_back({"16 bit with 5-6-5 masks", im, {0xF00000, 0x00F800 | 0x080000}});
  }
  // Rows are padded to four bytes: three pixels take 9 bytes and 3 of padding, four pixels take
  // exactly 12 and none.
  for (int w : {3, 4}) {
    BmpImage im = bmp::MakeRgb24(w, 3, Sequence(size_t(w) * 3, 0x010203, 0x1000000));
    cases.push_back({w == 3 ? "24 bit, width 3" : "24 bit, width 4", im, im.pixels});
  }
  {
    BmpImage im = bmp::MakeGrey8(3, 1, {0, 128, 255});
    cases.push_back({"8 bit grey mask", im, {0x000000, 0x808080, 0xFFFFFF}});
  }
  {
    BmpImage im = Img(3, 2, 32);
    im.pixels = {0x00000000, 0xFF123456, 0x80FFFFFF, 0x01020304, 0x7F00FF00, 0xFFFFFFFF};
    cases.push_back({"32 bit keeps the fourth byte", im, im.pixels});
  }
  {
    BmpImage im = Img(2, 2, 32, 3);
    im.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    im.pixels = {0xAA000001, 0x00FEDCBA, 0x12345678, 0xFF00FF00};
    cases.push_back({"32 bit bitfields", im, im.pixels});
  }
  return cases;
}

TEST(BmpReader, EveryDepthConverts) {
  for (const DepthCase& c : DepthCases()) {
    SCOPED_TRACE(c.name);
    SurfaceGeneric s;
    ASSERT_EQ(LoadBytes(s, bmp::EncodeBmp(c.image)), 0);
    EXPECT_EQ(s.Width(), c.image.width);
    EXPECT_EQ(s.Height(), c.image.height);
    EXPECT_EQ(PixelsOf(s), c.expected);
  }
}

// Checks the block that ReadBmpBytes builds before any surface sees it: the table is widened to
// 256 entries although the picture brings sixteen colours.
TEST(BmpReader, DibHasTheFullTableAndPaddedRows) {
  BmpImage im = Img(5, 3, 8);
  im.palette = kPalette16;
  im.pixels = Sequence(15, 1, 16);
  uint32_t depth = 0;
  DibHandle dib = Surface::ReadBmpBytes(bmp::EncodeBmp(im), &depth);
  ASSERT_TRUE(dib);
  EXPECT_EQ(depth, 8u);
  // Header, 256 entries, 3 rows of 8 bytes, 4 spare.
  EXPECT_EQ(dib->bytes.size(), 40u + 1024 + 24 + 4);
  BitmapInfoHeader ih;
  std::memcpy(&ih, dib->bytes.data(), sizeof ih);
  EXPECT_EQ(ih.biSize, 40u);
  // In a bitmap header 0 colours used means the full table for the depth, which agrees with the
  // 256 entries stored.
  EXPECT_EQ(ih.biClrUsed, 0u);
  // The bottom row of the picture (pixels 10..14) is the first stored row.
  EXPECT_EQ(dib->bytes[40 + 1024], im.pixels[10]);
  // Five one-byte pixels are padded to 8, so the third stored row, the top of the picture, starts
  // 16 bytes in.
  EXPECT_EQ(dib->bytes[40 + 1024 + 16], im.pixels[0]);
}

// Files the reader refuses: the load fails and the picture keeps what it held.
TEST(BmpReader, RefusedFilesKeepThePicture) {
  const BmpImage good = bmp::MakeRgb24(4, 4, std::vector<uint32_t>(16, 0x00FF00FF));
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  std::vector<Case> cases;
  // Copies the good picture and applies one change before encoding, so each case differs from a
  // loadable file in that change alone.
  auto with = [&](const char* name, auto change) {
    BmpImage im = good;
    change(im);
    cases.push_back({name, bmp::EncodeBmp(im)});
  };
  // The file should start with the letters BM, which read as 0x4D42; this value spoils the second
  // letter.
  with("not BM", [](BmpImage& im) { im.magic = 0x4142; });
  with("top-down", [](BmpImage& im) { im.topDown = true; });
  with("width 0", [](BmpImage& im) { im.headerWidth = 0; });
  with("negative width", [](BmpImage& im) { im.headerWidth = -4; });
  with("height 0", [](BmpImage& im) { im.headerHeight = 0; });
  // One past the limit, here and in the height case below.
  with("width above 16384", [](BmpImage& im) { im.headerWidth = 16385; });
  with("height above 16384", [](BmpImage& im) { im.headerHeight = 16385; });
  // At three bytes a pixel one row would already need more than 32 bits can count, so the size has
  // to be refused before it is multiplied out.
  with("width overflowing 32-bit sizes", [](BmpImage& im) { im.headerWidth = 0x7FFFFFFF; });
  with("run-length compressed", [](BmpImage& im) { im.compression = 1; });
  with("bitfields at 24 bits", [](BmpImage& im) { im.compression = 3; });
  {
    std::vector<uint8_t> f = bmp::EncodeBmp(good);
    // The file header takes 14 bytes and the info header 40, so 53 is one byte short of both.
    f.resize(53);
    cases.push_back({"shorter than its headers", f});
  }
  cases.push_back({"empty", {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfaceGeneric s;
    // A small marked picture. Its size and colour after the failed load show that the surface was
    // not touched.
    s.Create(2, 2);
    s.Fill(0x00ABCDEF, nullptr);
    EXPECT_EQ(LoadBytes(s, c.file), 1);
    EXPECT_EQ(s.Width(), 2);
    EXPECT_EQ(*s.PixelAt(1, 1), 0x00ABCDEFu);
  }
}

// Depths the converter does not read: the picture takes the file's size, black.
TEST(BmpReader, UnreadDepthFailsAfterTakingTheSize) {
  for (uint16_t bits : {uint16_t(0), uint16_t(2), uint16_t(3), uint16_t(15), uint16_t(64),
                        uint16_t(65535)}) {
    SCOPED_TRACE(bits);
    BmpImage im = Img(6, 5, bits);
    im.pixels = Sequence(30, 1, 4);
    // Two-bit pixels get a matching table of four colours, so the depth itself is what stops the
    // conversion.
    if (bits == 2) im.palette = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
    SurfaceGeneric s;
    s.Create(2, 2);
    s.Fill(0x00ABCDEF, nullptr);
    // The result is the same as for a refused file, but the old 2 by 2 picture is gone, so a
    // caller cannot count on it after a failure.
    EXPECT_EQ(LoadBytes(s, bmp::EncodeBmp(im)), 1);
    EXPECT_EQ(s.Width(), 6);
    EXPECT_EQ(s.Height(), 5);
    // The last pixel of the new size lies outside the old picture, and it must be cleared, not
    // left undefined.
    EXPECT_EQ(*s.PixelAt(5, 4), 0u);
  }
}

// Damaged files the reader still takes, reading nothing outside the file or the block.
TEST(BmpReader, DamagedFilesStayInBounds) {
  {
    SCOPED_TRACE("colour count far beyond the table");
    BmpImage im = Img(4, 1, 1);
    im.palette = {0x111111, 0x222222};
    im.pixels = {0, 1, 1, 0};
    // The header claims over four billion colours where the file has two. The count must be
    // limited before it is used as a size or an offset.
    im.clrUsed = 0xFFFFFFFF;
    SurfaceGeneric s;
    ASSERT_EQ(LoadBytes(s, bmp::EncodeBmp(im)), 0);
    EXPECT_EQ(PixelsOf(s), (std::vector<uint32_t>{0x111111, 0x222222, 0x222222, 0x111111}));
  }
  {
    SCOPED_TRACE("pixel rows cut short: the missing top rows are black");
    BmpImage im = bmp::MakeRgb24(4, 4, Sequence(16, 0x030507, 0xFFFFFF));
    std::vector<uint8_t> f = bmp::EncodeBmp(im);
    // A row of four 24-bit pixels is 12 bytes, and as the bottom row is stored first, cutting the
    // end of the file removes the top of the picture.
    f.resize(f.size() - 2 * 12);  // the two top rows
    SurfaceGeneric s;
    ASSERT_EQ(LoadBytes(s, f), 0);
    EXPECT_EQ(*s.PixelAt(3, 1), 0u);
    // Row 2 is the first that survived, and its first pixel is number 8 of the sequence.
    EXPECT_EQ(*s.PixelAt(0, 2), im.pixels[8]);
    EXPECT_EQ(*s.PixelAt(3, 3), im.pixels[15]);
  }
  {
    SCOPED_TRACE("pixel offset past the end");
    std::vector<uint8_t> f = bmp::EncodeBmp(bmp::MakeRgb24(2, 2, {1, 2, 3, 4}));
    // The offset is stored with its lowest byte first. It points far outside the file, so no pixel
    // can be read and the picture loads black.
    f[10] = 0xF0, f[11] = 0xFF, f[12] = 0xFF, f[13] = 0x7F;  // bfOffBits 0x7FFFFFF0
    SurfaceGeneric s;
    ASSERT_EQ(LoadBytes(s, f), 0);
    EXPECT_EQ(PixelsOf(s), (std::vector<uint32_t>{0, 0, 0, 0}));
  }
  {
    SCOPED_TRACE("bitfields with fewer pixel bytes than the masks");
    // One 16-bit pixel is padded to a 4-byte row, while the three masks take 12 bytes.
    BmpImage im = Img(1, 1, 16, 3);
    im.masks = {0x7C00, 0x03E0, 0x001F};
    im.pixels = {0x7FFF};
    SurfaceGeneric s;
    ASSERT_EQ(LoadBytes(s, bmp::EncodeBmp(im)), 0);
    EXPECT_EQ(*s.PixelAt(0, 0), 0x00F8F8F8u);
  }
  {
    SCOPED_TRACE("a header size other than 40 is read as 40");
    BmpImage im = Img(2, 1, 1);
    im.palette = {0x0000FF, 0x00FF00};
    im.pixels = {1, 0};
    im.infoSize = 12;
    SurfaceGeneric s;
    ASSERT_EQ(LoadBytes(s, bmp::EncodeBmp(im)), 0);
    EXPECT_EQ(PixelsOf(s), (std::vector<uint32_t>{0x00FF00, 0x0000FF}));
  }
}

// Common tools write palette pictures with a longer info header: the table follows the
// header's own size. 40-byte files read as before (above and in every other test).
TEST(BmpReader, ColourTableFollowsALongerInfoHeader) {
  // Sizes of the longer info headers, each larger than the usual 40. The table or the pixels then
  // begin further into the file.
  for (uint32_t size : {52u, 56u, 108u, 124u}) {
    SCOPED_TRACE(size);
    for (uint16_t bits : {uint16_t{1}, uint16_t{4}, uint16_t{8}}) {
      BmpImage im = Img(3, 2, bits);
      im.headerSize = size;
      im.palette = {0x102030, 0xA0B0C0, 0x00FF00};
      im.pixels = {0, 1, 2, 2, 1, 0};
      // One-bit pixels can name two colours only, so index 2 is taken out of the pixels and the
      // third colour out of the palette.
      if (bits == 1) im.pixels = {0, 1, 1, 1, 1, 0}, im.palette.resize(2);
      SurfaceGeneric s;
      ASSERT_EQ(LoadBytes(s, bmp::EncodeBmp(im)), 0) << bits;
      std::vector<uint32_t> expected;
      for (uint32_t p : im.pixels) expected.push_back(im.palette[p]);
      EXPECT_EQ(PixelsOf(s), expected) << bits;
    }
    // Masks inside the header, pixels as before.
    BmpImage im = Img(2, 1, 16, 3);
    im.headerSize = size;
    im.masks = {0x7C00, 0x03E0, 0x001F};
    // Pure red and pure blue would change or swap if the pixels were read from the wrong place.
    im.pixels = {0x7C00, 0x001F};
    SurfaceGeneric s;
    ASSERT_EQ(LoadBytes(s, bmp::EncodeBmp(im)), 0);
    EXPECT_EQ(PixelsOf(s), (std::vector<uint32_t>{0xF80000, 0x0000F8}));
  }
}

// The return values differ between the two cases: a null block gives 1 and leaves the picture
// alone, while a block that fails to convert gives 0.
TEST(BmpReader, FromDibOfNothingDoesNothing) {
  SurfaceGeneric s;
  s.Create(1, 1);
  EXPECT_EQ(s.FromDib(nullptr, 0), 1);
  EXPECT_EQ(s.Width(), 1);
  // A block too short for what its header names is refused.
  auto dib = std::make_unique<PackedDib>();
  dib->bytes.assign(40, 0);
  // The header names 100 by 100 pixels at 24 bits, 30000 bytes, but the block ends right after the
  // header.
  BitmapInfoHeader ih{40, 100, 100, 1, 24, 0, 0, 0, 0, 0, 0};
  std::memcpy(dib->bytes.data(), &ih, sizeof ih);
  EXPECT_EQ(s.FromDib(std::move(dib), 0), 0);
}

class BmpLoad : public ::testing::Test {
 protected:
  // Creates the missing folders first, since opening a stream for writing does not. The stream is
  // a temporary, so the file is closed and complete when this returns.
  void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories((folder_.Path() / rel).parent_path());
    std::ofstream(folder_.Path() / rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  image_test::TempGameFolder folder_;
};

TEST_F(BmpLoad, LooseFileRelativeAndAbsolute) {
  const BmpImage im = bmp::MakeRgb24(3, 2, {1, 2, 3, 4, 5, 6});
  Write("bmp/pic.bmp", bmp::EncodeBmp(im));
  ImageHandle h;
  // The name differs from the file on disk in letter case and uses a backslash, and both must
  // still lead to it.
  EXPECT_EQ(h.Load("bmp\\PIC.BMP", 0), 0);
  EXPECT_EQ(PixelsOf(*h.GetSurface()), im.pixels);
  EXPECT_EQ(h.GetSurface()->BmpDepth(), 24u);
  const std::string absolute = platform::CurrentDirectory() + "\\bmp\\pic.bmp";
  // A second handle, so the absolute path cannot pass on the picture the first one holds.
  ImageHandle a;
  EXPECT_EQ(a.Load(absolute.c_str(), 0), 0);
  EXPECT_EQ(a.GetWidth(), 3);
}

TEST_F(BmpLoad, MissingFileKeepsThePicture) {
  ImageHandle h;
  h.GetSurface()->Create(2, 2);
  h.GetSurface()->Fill(0x00123456, nullptr);
  EXPECT_EQ(h.Load("bmp\\none.bmp", 0), 1);
  // Empty and null names must fail in the same way as a missing file, without touching the
  // picture.
  EXPECT_EQ(h.Load("", 0), 1);
  EXPECT_EQ(h.Load(nullptr, 0), 1);
  EXPECT_EQ(*h.GetSurface()->PixelAt(1, 1), 0x00123456u);
}

// The 260-character limit counts the part of the path below the game folder: the longest
// name that fits (259 characters and the terminating zero) loads, one more fails cleanly.
TEST_F(BmpLoad, PathBeyond260CharactersFailsCleanly) {
  // 120 + 1 + 120 + 1 + 13 + 4 makes 259. The length is spread over folders because common file
  // systems limit a single name to 255 characters.
  const std::string fits = std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(13, 'c') + ".bmp";
  ASSERT_EQ(fits.size(), 259u);
  Write(fits, bmp::EncodeBmp(bmp::MakeRgb24(1, 1, {7})));
  ImageHandle h;
  EXPECT_EQ(h.Load(fits.c_str(), 0), 0);
  const std::string absolute = platform::CurrentDirectory() + "\\" + fits;
  EXPECT_EQ(h.Load(absolute.c_str(), 0), 0) << "the game folder's own path does not count";
  const std::string tooLong = std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(14, 'c') + ".bmp";
  // The file really exists, so the failure below comes from the length of its name and not from a
  // missing file.
  Write(tooLong, bmp::EncodeBmp(bmp::MakeRgb24(1, 1, {7})));
  ImageHandle l;
  EXPECT_EQ(l.Load(tooLong.c_str(), 0), 1);
  EXPECT_EQ(l.Load(std::string(5000, 'x').c_str(), 0), 1);
  // Neither failed load may leave pixels behind in a handle that never held a picture.
  EXPECT_FALSE(l.GetSurface()->HasPixels());
}

// A game kept in a folder whose own path is longer than 260 characters shows its pictures.
TEST(BmpLoadDeep, GameFolderOfAnyDepth) {
  std::string inner;
  // Four folders with 80-character names and their slashes add 324 characters to the path.
  for (int i = 0; i < 4; ++i) inner += std::string(80, char('p' + i)) + "/";
  inner += "game";
  testing_support::TempGameFolder folder("ostrel-deep", inner);
  // Makes sure the folder really is deep; with a short path the load below would prove nothing.
  ASSERT_GT(platform::CurrentDirectory().size(), 300u);
  const BmpImage im = bmp::MakeRgb24(2, 1, {0x123456, 0x654321});
  folder.Write("system/caution.bmp", bmp::EncodeBmp(im));
  ImageHandle h;
  ASSERT_EQ(h.Load("system\\caution.bmp", 0), 0);
  EXPECT_EQ(PixelsOf(*h.GetSurface()), im.pixels);
}

#ifdef OSTREL_HAVE_PACK_WRITER
TEST_F(BmpLoad, PackedEntryLoadsLikeALooseFile) {
  const BmpImage im = bmp::MakeRgb24(2, 2, {0x10, 0x20, 0x30, 0x40});
  const std::vector<uint8_t> bytes = bmp::EncodeBmp(im);
  PackWriter pack;
  ASSERT_TRUE(pack.Add("INPACK.BMP", bytes));
  // The same picture stored with both pack flags, so the load has to undo them to get the same
  // bytes as the plain entry.
  ASSERT_TRUE(pack.Add("STAGED.BMP", bytes, kPackLzss | kPackScrambled));
  Write("bmp.dat", pack.Build());
  // The loose folder exists but is empty, so the pictures can come only from the pack. The entries
  // have upper-case names, while the loads below ask in lower case.
  std::filesystem::create_directories(folder_.Path() / "bmp");
  for (const char* name : {"bmp\\inpack.bmp", "bmp\\staged.bmp"}) {
    SCOPED_TRACE(name);
    ImageHandle h;
    ASSERT_EQ(h.Load(name, 0), 0);
    EXPECT_EQ(PixelsOf(*h.GetSurface()), im.pixels);
  }
}
#endif

}  // namespace
