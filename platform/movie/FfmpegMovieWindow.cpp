#include "platform/movie/FfmpegMovieWindow.h"

#include <algorithm>
#include <chrono>

#include "platform/Backend.h"

namespace platform {

std::unique_ptr<FfmpegMovieWindow> FfmpegMovieWindow::Open(const MovieRequest& request) {
  std::unique_ptr<MovieDecoder> decoder = MovieDecoder::Open(request.pathSjis);
  if (!decoder) return nullptr;
  // Without a sound output, or without a sound of its own, the movie plays silent.
  std::unique_ptr<MovieSound> sound;
  if (request.audio && decoder->HasSound()) sound = MovieSound::Create(*request.audio);
  std::unique_ptr<FfmpegMovieWindow> window(new FfmpegMovieWindow(std::move(decoder), std::move(sound), request));
  if (window->sound_) {
    window->sound_->OnWritten([w = window.get()] {
      { std::lock_guard<std::mutex> g(w->mutex_); }  // a worker between its test and its wait hears it
      w->changed_.notify_all();
    });
  }
  if (!window->worker_.Start([w = window.get()] { w->DecodeLoop(); })) return nullptr;
  return window;
}

FfmpegMovieWindow::FfmpegMovieWindow(std::unique_ptr<MovieDecoder> decoder, std::unique_ptr<MovieSound> sound,
                                     const MovieRequest& request)
    : decoder_(std::move(decoder)),
      sound_(std::move(sound)),
      length_(decoder_->LengthMs()),
      picture_(request.clientWidth, request.clientHeight) {}

FfmpegMovieWindow::~FfmpegMovieWindow() { Close(); }

void FfmpegMovieWindow::DecodeLoop() {
  for (;;) {
    {
      std::unique_lock<std::mutex> g(mutex_);
      changed_.wait(g, [this] { return quit_ || !FarEnoughAhead(); });
      if (quit_) return;
      DropPicturesPlayedPast();
    }
    MovieVideoFrame picture;
    MovieAudioBlock sound;
    const MovieDecoder::Got got = decoder_->Next(picture, sound);
    if (got == MovieDecoder::Got::Audio) {
      // Counted as decoded once it is queued, so that whoever waits for it finds it there.
      const int64_t end = (sound.firstFrame + static_cast<int64_t>(sound.samples.size() / kMixChannels)) * 1000 /
                          int64_t{kMixRate};
      if (sound_) sound_->Push(std::move(sound));
      std::lock_guard<std::mutex> g(mutex_);
      dataEndMs_ = std::max(dataEndMs_, end);
      changed_.notify_all();
      continue;
    }
    std::lock_guard<std::mutex> g(mutex_);
    changed_.notify_all();
    if (got == MovieDecoder::Got::End) {
      decodingEnded_ = true;
      return;
    }
    dataEndMs_ = std::max(dataEndMs_, picture.timeMs + picture.durationMs);
    pictures_.push_back(std::move(picture));
  }
}

int64_t FfmpegMovieWindow::DecodedFrom() const {
  const int64_t sound = sound_ ? sound_->WrittenFrame() * 1000 / kMixRate : 0;
  return std::max(shownMs_, sound);
}

// Pictures whose sound has already played will never be shown: the window, once it looks
// again, shows the one due then. Dropping them lets the sound go on.
bool FfmpegMovieWindow::FirstPicturePlayedPast() const {
  if (!sound_ || pictures_.empty()) return false;
  return pictures_.front().timeMs < sound_->WrittenFrame() * 1000 / kMixRate - MovieSound::kRingMs;
}

bool FfmpegMovieWindow::FarEnoughAhead() const {
  const bool full = pictures_.size() >= kMaxPictures && !FirstPicturePlayedPast();
  return full || dataEndMs_ >= DecodedFrom() + kAheadMs;
}

void FfmpegMovieWindow::DropPicturesPlayedPast() {
  while (pictures_.size() >= kMaxPictures && FirstPicturePlayedPast()) pictures_.pop_front();
}

bool FfmpegMovieWindow::WaitUntilDecodedAhead(uint32_t timeoutMs) {
  std::unique_lock<std::mutex> g(mutex_);
  return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs),
                           [this] { return decodingEnded_ || FarEnoughAhead(); });
}

int32_t FfmpegMovieWindow::Length() { return closed_ ? 0 : length_; }

// Shows the latest picture due; those it passes over are dropped, as a late player does.
void FfmpegMovieWindow::ShowDue(int64_t now) {
  MovieVideoFrame due;
  {
    std::lock_guard<std::mutex> g(mutex_);
    shownMs_ = now;
    while (!pictures_.empty() && pictures_.front().timeMs <= now) {
      due = std::move(pictures_.front());
      pictures_.pop_front();
    }
  }
  changed_.notify_all();
  if (!due.frame) return;
  const Rect drawn = picture_.Draw(*due.frame, zoom_);
  Backend* backend = CurrentBackend();
  if (backend && !drawn.Empty()) backend->PaintPixels(drawn, picture_.Pixels(), picture_.Width());
}

int32_t FfmpegMovieWindow::Position() {
  if (closed_) return 0;
  const int64_t now = clock_.Now();
  if (clock_.Running()) ShowDue(now);
  return static_cast<int32_t>(std::min<int64_t>(now, length_));
}

bool FfmpegMovieWindow::PlayFrom(int32_t position) {
  if (closed_ || clock_.Running()) return false;
  const int32_t from = std::max(position, 0);
  {
    std::lock_guard<std::mutex> g(mutex_);
    shownMs_ = from;
  }
  changed_.notify_all();
  // As a player starting takes a moment: the sound must be decoded before the ring plays.
  WaitUntilDecodedAhead(kStartWaitMs);
  clock_.Start(from);
  if (sound_) sound_->Start(int64_t{from} * kMixRate / 1000);
  ShowDue(from);
  return true;
}

void FfmpegMovieWindow::Stop() {
  if (!clock_.Running()) return;
  clock_.Stop();
  if (sound_) sound_->Stop();
}

void FfmpegMovieWindow::Close() {
  if (closed_) return;
  Stop();
  {
    std::lock_guard<std::mutex> g(mutex_);
    quit_ = true;
    pictures_.clear();
  }
  changed_.notify_all();
  if (sound_) sound_->Stop();  // a worker waiting to queue sound goes on
  worker_.Join();
  sound_.reset();
  decoder_.reset();
  closed_ = true;
}

}  // namespace platform
