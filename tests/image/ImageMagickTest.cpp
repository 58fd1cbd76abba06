// Pictures written by ImageMagick load to the pixels ImageMagick itself reads from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/image/ImageTestSupport.h"

namespace {

// The shell's exit status gives the answer: command -v returns 0 when it finds the program, and
// its output is discarded.
bool HaveConvert() { return std::system("command -v convert > /dev/null 2>&1") == 0; }

// A file that can't be opened gives an empty vector and no error, because the stream iterator then
// equals the end iterator at once. The callers therefore check the size before they index into the
// result.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// One BMP flavour. The bits value also names the case's files, seeds its picture and is checked
// against the header of the file written.
struct Depth {
  uint16_t bits;
  int colours;  // distinct colours in the picture (0: any)
  bool alpha;
  // This text stands directly before the output path in the command, so it has to end in the
  // format prefix and its colon, with no space after.
  const char* options;
};

// A picture of the given number of colours (and an opacity ramp) as PAM, which
// ImageMagick reads with its alpha.
void WritePam(const std::filesystem::path& p, int w, int h, int colours, bool alpha, uint32_t seed) {
  std::mt19937 rng(seed);
  // The palette has at least one entry even for 0 colours, where the pixels below don't use it.
  std::vector<uint32_t> palette(size_t(colours > 0 ? colours : 1));
  for (uint32_t& c : palette) c = rng() & 0xFFFFFF;
  std::ofstream f(p, std::ios::binary);
  f << "P7\nWIDTH " << w << "\nHEIGHT " << h << "\nDEPTH " << (alpha ? 4 : 3)
    << "\nMAXVAL 255\nTUPLTYPE " << (alpha ? "RGB_ALPHA" : "RGB") << "\nENDHDR\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colours > 0 ? palette[rng() % palette.size()] : (rng() & 0xFFFFFF);
      f.put(char(c >> 16)).put(char(c >> 8)).put(char(c));
      // The ramp runs from 0 at the left to 255 at the right: with w = 37, x = 18 gives 18 * 255 /
      // 36 = 127. The division needs a width of at least 2.
      if (alpha) f.put(char((x * 255) / (w - 1)));
    }
}

// The engine's pixels are compared with what convert reads back from the BMP, not with the PAM.
// Whatever the conversion to palette or 5-bit channels loses is thus lost on both sides.
TEST(ImageMagick, EveryDepthLoadsToThePixelsImageMagickReads) {
  if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  image_test::TempGameFolder folder;
  const Depth depths[] = {
      {1, 2, false, "-type palette -compress none BMP3:"},
      {4, 16, false, "-type palette -compress none BMP3:"},
      {8, 200, false, "-type palette -compress none BMP3:"},
      {16, 0, false, "-define bmp:subtype=RGB555 BMP:"},
      {24, 0, false, "-type truecolor BMP3:"},
      {32, 0, true, "-type truecoloralpha BMP:"},
  };
  const int w = 37, h = 11;  // odd width: every depth's rows are padded
  for (const Depth& d : depths) {
    SCOPED_TRACE(testing::Message() << d.bits << " bits");
    const std::filesystem::path dir = folder.Path();
    const std::string name = "im" + std::to_string(d.bits);
    WritePam(dir / (name + ".pam"), w, h, d.colours, d.alpha, d.bits);
    // The quote opened here is closed in the commands below, right after the input file's name.
    std::string q(1, '\'');  // appended, not added, which GCC 12 misreads as an overlapping copy
    q += dir.string();
    q += '/';
    const std::string write = "convert " + q + name + ".pam' " + d.options + dir.string() + "/" + name + ".bmp";
    ASSERT_EQ(std::system(write.c_str()), 0) << write;
    // The rgba output is headerless, four bytes a pixel, which gives 37 * 11 * 4 = 1628 bytes.
    const std::string read = "convert " + q + name + ".bmp' -depth 8 rgba:" + dir.string() + "/" + name + ".rgba";
    ASSERT_EQ(std::system(read.c_str()), 0) << read;

    const std::vector<uint8_t> file = ReadAll(dir / (name + ".bmp"));
    // A BMP's file header and 40-byte info header take 54 bytes, so the depth field read next, at
    // offset 28, is sure to exist.
    ASSERT_GE(file.size(), 54u);
    ASSERT_EQ(file[28] | file[29] << 8, d.bits) << "ImageMagick wrote another depth";
    const std::vector<uint8_t> rgba = ReadAll(dir / (name + ".rgba"));
    ASSERT_EQ(rgba.size(), size_t(w) * h * 4);

    ImageHandle pic;
    ASSERT_EQ(pic.Load((name + ".bmp").c_str(), 0), 0);
    ASSERT_EQ(pic.GetWidth(), w);
    ASSERT_EQ(pic.GetHeight(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* m = &rgba[(size_t(y) * w + size_t(x)) * 4];
        uint32_t want;
        // Rounding undoes the scaling exactly: a stored 10 is read as 82, (82 * 31 + 127) / 255
        // gives 10 again, and the shift makes it 80. Full white is expected as 248, not 255.
        if (d.bits == 16) {
          // The 5-bit channels: ImageMagick scales them to 0..255, the engine shifts by 3.
          auto five = [](uint8_t v) { return uint32_t((v * 31 + 127) / 255) << 3; };
          want = five(m[0]) << 16 | five(m[1]) << 8 | five(m[2]);
        } else {
          want = uint32_t(m[0]) << 16 | uint32_t(m[1]) << 8 | m[2];
          // The other depths expect a fourth byte of 0, although the rgba file has an opacity
          // value for them too.
          if (d.bits == 32) want |= uint32_t(m[3]) << 24;
        }
        ASSERT_EQ(*pic.GetSurface()->PixelAt(x, y), want) << x << "," << y;
      }
  }
}

}  // namespace
