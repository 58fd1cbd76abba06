/*
 * Plays short movies, encoded during the test, in an FfmpegMovieWindow on a headless backend. Two
 * clocks are moved by hand: the backend's virtual time, which the movie's position follows, and a
 * manual audio device, which pulls the sound and captures it for measuring. A worker decodes in
 * real time, so the Advance helper waits for it after moving the virtual clock. The backend is
 * installed before a movie opens and stays until the movie is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Backend.h"
#include "platform/audio/ManualAudioDevice.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/movie/FfmpegMovieWindow.h"
#include "tests/movie/MovieFixtures.h"
#include "tests/support/TempGameFolder.h"

using platform::FfmpegMovieWindow;
using platform::MovieRequest;
using testing_support::TempGameFolder;

namespace {

class FfmpegMovieWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // SetBackend takes ownership, so the pointer is taken before the move; it serves only until
    // TearDown clears the backend.
    backend_ = backend.get();
    platform::SetBackend(std::move(backend));
    ASSERT_TRUE(backend_->CreateMainWindow("movie", 800, 600));
  }
  void TearDown() override { platform::ClearBackend(); }

  // Virtual time passes; the worker is given the real time it needs to decode as far.
  void Advance(FfmpegMovieWindow& movie, uint32_t ms) {
    backend_->AdvanceTime(ms);
    movie.WaitUntilDecodedAhead(10000);
  }

  std::unique_ptr<FfmpegMovieWindow> Open(platform::AudioDevice* audio = nullptr) {
    MovieRequest request;
    request.pathSjis = "op.mpg";
    request.audio = audio;
    return FfmpegMovieWindow::Open(request);
  }

  TempGameFolder game_{"ostrel-movie"};
  platform::HeadlessBackend* backend_ = nullptr;
};

}  // namespace

TEST_F(FfmpegMovieWindowTest, ShowsThePictureDueAtTheClockZoomedAtTheTopLeft) {
  game_.Write("op.mpg", movietest::RedThenBlue(50));  // red to 1 s, blue to 2 s
  auto movie = Open();
  ASSERT_TRUE(movie);
  const int32_t length = movie->Length();
  EXPECT_NEAR(length, 2000, 100);
  EXPECT_EQ(movie->Position(), 0);
  EXPECT_TRUE(backend_->Paints().empty()) << "nothing shows before it plays";

  // 320 x 240 at 125 per cent is 400 x 300, so (399, 299) is the last pixel drawn and column 400
  // the first one left alone.
  movie->SetZoom(125);
  ASSERT_TRUE(movie->PlayFrom(0));
  Advance(*movie, 300);
  EXPECT_EQ(movie->Position(), 300);
  EXPECT_TRUE(movietest::NearColour(backend_->WindowPixelAt(10, 10), movietest::kRed));
  EXPECT_TRUE(movietest::NearColour(backend_->WindowPixelAt(399, 299), movietest::kRed));
  EXPECT_EQ(backend_->WindowPixelAt(400, 10), 0u) << "400 x 300: the window beside it is left alone";
  EXPECT_EQ(backend_->WindowPixelAt(10, 300), 0u);

  // 900 ms still lies before the change at picture 25 (25 x 40 = 1000 ms); 1300 ms lies past it.
  Advance(*movie, 600);
  EXPECT_EQ(movie->Position(), 900);
  Advance(*movie, 400);
  EXPECT_EQ(movie->Position(), 1300);
  EXPECT_TRUE(movietest::NearColour(backend_->WindowPixelAt(200, 150), movietest::kBlue));

  movie->Stop();
  backend_->AdvanceTime(500);
  EXPECT_EQ(movie->Position(), 1300) << "stopped";

  movie->Close();
  EXPECT_EQ(movie->Length(), 0);
  EXPECT_EQ(movie->Position(), 0);
}

TEST_F(FfmpegMovieWindowTest, PositionStopsAtTheLengthAndAStartPositionSkipsWhatLiesBefore) {
  game_.Write("op.mpg", movietest::RedThenBlue(50));
  auto movie = Open();
  ASSERT_TRUE(movie);
  // 1200 ms is already in the blue half, and blue shows without the clock moving. 5000 ms more
  // would make 6200, far past the length of about 2000.
  ASSERT_TRUE(movie->PlayFrom(1200));
  EXPECT_EQ(movie->Position(), 1200);
  EXPECT_TRUE(movietest::NearColour(backend_->WindowPixelAt(100, 100), movietest::kBlue));
  backend_->AdvanceTime(5000);
  EXPECT_EQ(movie->Position(), movie->Length());
}

TEST_F(FfmpegMovieWindowTest, SoundPlaysThroughTheMixerOnlyWhileTheMoviePlays) {
  game_.Write("op.mpg", movietest::RedThenBlue(50));
  platform::ManualAudioDevice device;
  auto movie = Open(&device);
  ASSERT_TRUE(movie);

  device.Advance(4410);
  EXPECT_EQ(movietest::Loudness(device.Captured()), 0.0) << "silent before it plays";
  device.ClearCaptured();

  ASSERT_TRUE(movie->PlayFrom(0));
  // The device counts sample frames, 44100 to the second, so 2205 is 50 ms.
  device.Advance(2205);  // past the encoder's lead-in
  device.ClearCaptured();
  device.Advance(11025);  // a quarter of a second
  // A quarter of a second holds about 110 crossings. One more or less moves the rate by 4, which
  // the margin of 5 allows.
  EXPECT_NEAR(movietest::CrossingsPerSecond(device.Captured()), 440, 5);
  EXPECT_GT(movietest::Loudness(device.Captured()), 5000);

  movie->Stop();
  device.ClearCaptured();
  device.Advance(4410);
  EXPECT_EQ(movietest::Loudness(device.Captured()), 0.0) << "silent once stopped";
}

TEST_F(FfmpegMovieWindowTest, TheSoundGoesOnWhileNobodyLooksAtThePictures) {
  game_.Write("op.mpg", movietest::RedThenBlue(125));  // 5 s
  platform::ManualAudioDevice device;
  auto movie = Open(&device);
  ASSERT_TRUE(movie);
  ASSERT_TRUE(movie->PlayFrom(0));
  // A window in the background runs no frames: the position is never read, while the
  // sound plays on for four seconds, past the pictures the worker may hold.
  for (int i = 0; i < 40; ++i) {
    // 40 rounds of 4410 frames make 176400, four seconds of sound. The wait in each round keeps
    // this fast loop from outrunning the worker; the virtual clock stands still meanwhile.
    device.Advance(4410);
    movie->WaitUntilDecodedAhead(10000);
  }
  const std::vector<int16_t>& all = device.Captured();
  ASSERT_GE(all.size(), size_t{44100} * 2 * 4);
  // The last half second: 22050 frames of two samples each, seen in place in the device's own
  // buffer.
  std::span<const int16_t> last(all.data() + all.size() - 22050 * 2, 22050 * 2);
  EXPECT_NEAR(movietest::CrossingsPerSecond(last), 440, 5);
  EXPECT_GT(movietest::Loudness(last), 5000);

  // Back in front, the window shows the picture due at the clock.
  backend_->AdvanceTime(4000);
  // With 125 pictures the colour changes at picture 62, or 2480 ms, so blue is due at 4000.
  EXPECT_EQ(movie->Position(), 4000);
  EXPECT_TRUE(movietest::NearColour(backend_->WindowPixelAt(100, 100), movietest::kBlue));
}

TEST_F(FfmpegMovieWindowTest, ClosingWhileTheWorkerDecodesAheadEndsCleanly) {
  game_.Write("op.mpg", movietest::RedThenBlue(100));
  platform::ManualAudioDevice device;
  for (int i = 0; i < 5; ++i) {
    auto movie = Open(&device);
    ASSERT_TRUE(movie);
    // Odd rounds drop a playing movie, even rounds one that never played. The device stands
    // outside the loop and so outlives each movie using it.
    if (i % 2) movie->PlayFrom(0);
    movie.reset();  // the window goes without Stop or Close first
  }
}
