/*
 * Decodes movies made during the test and compares pictures, times and sound with what was
 * encoded, then feeds the decoder empty, random, damaged and shortened files. A decoder hands out
 * pictures and sound blocks through one call, Next, until it reports the end; DecodeAll gathers
 * both into a Decoded. Colours are judged after MoviePicture has drawn the frame on a canvas, so
 * those checks cover the conversion to window pixels too. The last test looks at that drawing
 * alone, at several zooms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MoviePicture.h"
#include "tests/movie/MovieFixtures.h"
#include "tests/support/TempGameFolder.h"

using platform::MovieAudioBlock;
using platform::MovieDecoder;
using platform::MoviePicture;
using platform::MovieVideoFrame;
using testing_support::TempGameFolder;

namespace {

struct Decoded {
  std::vector<MovieVideoFrame> pictures;
  std::vector<int16_t> sound;  // blocks laid at their places
};

// Runs the decoder to its end. The guard bounds the number of calls, so a decoder that never
// reports End fails the test instead of hanging it.
Decoded DecodeAll(MovieDecoder& decoder) {
  Decoded out;
  for (int guard = 0; guard < 100000; ++guard) {
    MovieVideoFrame picture;
    MovieAudioBlock block;
    const MovieDecoder::Got got = decoder.Next(picture, block);
    if (got == MovieDecoder::Got::End) return out;
    if (got == MovieDecoder::Got::Video) {
      // The picture is moved out, which is why a new one is declared in each round.
      out.pictures.push_back(std::move(picture));
      continue;
    }
    // firstFrame counts stereo frames, the vector single samples: a block at frame 1000 starts at
    // index 2000. The vector only grows, gaps between blocks stay 0, and where blocks overlap the
    // later one wins.
    const size_t at = static_cast<size_t>(block.firstFrame) * 2;
    if (out.sound.size() < at + block.samples.size()) out.sound.resize(at + block.samples.size(), 0);
    std::copy(block.samples.begin(), block.samples.end(), out.sound.begin() + static_cast<std::ptrdiff_t>(at));
  }
  ADD_FAILURE() << "the decoder never ended";
  return out;
}

// Drawing starts at the top left, so half of right and bottom is the picture's centre: (160, 120)
// for 320 x 240.
uint32_t CentreColour(const MovieVideoFrame& picture) {
  MoviePicture canvas(800, 600);
  platform::Rect drawn = canvas.Draw(*picture.frame, 100);
  return canvas.PixelAt(drawn.right / 2, drawn.bottom / 2);
}

}  // namespace

TEST(MovieDecoder, GivesThePicturesAtTheirTimesAndTheSoundInTheMixFormat) {
  TempGameFolder game("ostrel-movie");
  game.Write("op.mpg", movietest::RedThenBlue(50));  // 2 s
  auto decoder = MovieDecoder::Open("op.mpg");
  ASSERT_TRUE(decoder);
  EXPECT_NEAR(decoder->LengthMs(), 2000, 100);
  EXPECT_EQ(decoder->Width(), 320);
  EXPECT_EQ(decoder->Height(), 240);
  EXPECT_TRUE(decoder->HasSound());

  Decoded all = DecodeAll(*decoder);
  ASSERT_EQ(all.pictures.size(), 50u);
  // The movie starts with its first sound; the pictures follow a few milliseconds in.
  EXPECT_LT(all.pictures[0].timeMs, 40);
  // Times are compared with the first picture's, since the offset at the start shifts them all
  // alike. At 25 a second the steps are 40 ms, so picture 49 comes 1960 ms after the first.
  for (size_t i = 0; i < all.pictures.size(); ++i) {
    EXPECT_EQ(all.pictures[i].timeMs - all.pictures[0].timeMs, static_cast<int64_t>(i) * 40) << "picture " << i;
    EXPECT_EQ(all.pictures[i].durationMs, 40);
  }
  // The colour changes at picture 25 of 50; 5 and 40 lie well inside the two halves.
  EXPECT_TRUE(movietest::NearColour(CentreColour(all.pictures[5]), movietest::kRed));
  EXPECT_TRUE(movietest::NearColour(CentreColour(all.pictures[40]), movietest::kBlue));

  // About two seconds of the 440 Hz tone, aligned with the pictures.
  EXPECT_NEAR(static_cast<double>(all.sound.size()) / 2, 88200, 4000);
  // One second from the middle, frames 22050 to 66150, which keeps the start and the end of the
  // encoded tone out of the measurement.
  std::span<const int16_t> middle(all.sound.data() + 22050 * 2, 44100 * 2);
  EXPECT_NEAR(movietest::CrossingsPerSecond(middle), 440, 5);
  EXPECT_GT(movietest::Loudness(middle), 5000);
}

TEST(MovieDecoder, MovieWithoutSoundGivesPicturesOnly) {
  TempGameFolder game("ostrel-movie");
  game.Write("op.mpg", movietest::RedThenBlue(10, false));
  auto decoder = MovieDecoder::Open("OP.MPG");  // names match regardless of case
  ASSERT_TRUE(decoder);
  EXPECT_FALSE(decoder->HasSound());
  Decoded all = DecodeAll(*decoder);
  EXPECT_EQ(all.pictures.size(), 10u);
  EXPECT_TRUE(all.sound.empty());
}

TEST(MovieDecoder, RefusesWhatIsNoPlayableMovie) {
  const std::vector<uint8_t> movie = movietest::RedThenBlue(25);
  std::vector<uint8_t> noise(200000);
  // The bytes follow from the index alone, so each run tests the same noise.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"noise", noise},
      {"its first 64 bytes", std::vector<uint8_t>(movie.begin(), movie.begin() + 64)},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so no file of an earlier case can be opened by mistake.
    TempGameFolder game("ostrel-movie");
    game.Write("op.mpg", c.bytes);
    EXPECT_FALSE(MovieDecoder::Open("op.mpg")) << c.name;
  }
  // The order matters here: the missing file is tried first, before a folder takes its name.
  TempGameFolder game("ostrel-movie");
  EXPECT_FALSE(MovieDecoder::Open("op.mpg")) << "missing";
  std::filesystem::create_directories(game.Path() / "op.mpg");
  EXPECT_FALSE(MovieDecoder::Open("op.mpg")) << "a folder";
}

TEST(MovieDecoder, DamageInsideTheMovieIsSkippedAndACutMovieEndsWhereItsDataEnds) {
  const std::vector<uint8_t> movie = movietest::RedThenBlue(50);
  std::vector<uint8_t> damaged = movie;
  // Only the middle fifth is overwritten, bytes 400 to 599 of 1000. The start stays whole so that
  // the movie opens, and the end so that decoding can pick up again.
  for (size_t i = damaged.size() * 2 / 5; i < damaged.size() * 3 / 5; ++i) damaged[i] = static_cast<uint8_t>(i * 131);
  const std::vector<uint8_t> cut(movie.begin(), movie.begin() + static_cast<std::ptrdiff_t>(movie.size() / 2));

  TempGameFolder game("ostrel-movie");
  game.Write("damaged.mpg", damaged);
  game.Write("cut.mpg", cut);

  auto d = MovieDecoder::Open("damaged.mpg");
  ASSERT_TRUE(d);
  Decoded all = DecodeAll(*d);
  ASSERT_FALSE(all.pictures.empty());
  // Fewer than 50 shows that the damage did cost pictures.
  EXPECT_LT(all.pictures.size(), 50u);
  // Past the damage the pictures come again, blue as encoded.
  EXPECT_GE(all.pictures.back().timeMs, 1800);
  EXPECT_TRUE(movietest::NearColour(CentreColour(all.pictures.back()), movietest::kBlue));

  auto c = MovieDecoder::Open("cut.mpg");
  ASSERT_TRUE(c);
  all = DecodeAll(*c);
  ASSERT_FALSE(all.pictures.empty());
  // Half the bytes hold roughly the first second; the bound is loose because bytes and time do not
  // match exactly.
  EXPECT_LT(all.pictures.back().timeMs, 1500);
}

TEST(MoviePicture, ZoomsFromTheTopLeftAndCutsAtTheClientEdges) {
  TempGameFolder game("ostrel-movie");
  game.Write("op.mpg", movietest::RedThenBlue(2, false, 640, 480));
  auto decoder = MovieDecoder::Open("op.mpg");
  ASSERT_TRUE(decoder);
  MovieVideoFrame picture;
  MovieAudioBlock block;
  // The movie has no sound, so the very first result must be a picture.
  ASSERT_EQ(decoder->Next(picture, block), MovieDecoder::Got::Video);

  const struct {
    int32_t zoom;
    platform::Rect area;
  } cases[] = {
      {125, {0, 0, 800, 600}},  // the movie's own size fills the window
      {100, {0, 0, 640, 480}},
      {50, {0, 0, 320, 240}},
      {200, {0, 0, 800, 600}},  // cut at the edges
      {0, {}},
  };
  for (const auto& c : cases) {
    // A new canvas for each zoom: pixels left by a larger picture would spoil the check outside
    // the area.
    MoviePicture canvas(800, 600);
    const platform::Rect drawn = canvas.Draw(*picture.frame, c.zoom);
    EXPECT_EQ(drawn.left, c.area.left) << c.zoom;
    EXPECT_EQ(drawn.top, c.area.top) << c.zoom;
    EXPECT_EQ(drawn.right, c.area.right) << c.zoom;
    EXPECT_EQ(drawn.bottom, c.area.bottom) << c.zoom;
    if (drawn.Empty()) continue;
    EXPECT_TRUE(movietest::NearColour(canvas.PixelAt(drawn.right - 1, drawn.bottom - 1), movietest::kRed)) << c.zoom;
    // Right and bottom are exclusive. When the picture fills the canvas this point is (800, 600),
    // outside it, and PixelAt is expected to give 0 there too.
    EXPECT_EQ(canvas.PixelAt(drawn.right, drawn.bottom), 0u) << c.zoom;
  }
}
