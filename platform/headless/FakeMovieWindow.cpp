/*
 * Plays a movie in name only: a clock gives the position, and a shared script gives the length,
 * size and colour and collects the calls made. The script is shared with the test, so it outlives
 * the window and can be changed while the window is open. Calls are logged before any check, so
 * refused ones appear too.
 */
#include "platform/headless/FakeMovieWindow.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Files.h"

namespace platform {

FakeMovieWindow::FakeMovieWindow(std::shared_ptr<FakeMovieScript> script, const MovieRequest& request)
    : script_(std::move(script)),
      request_(request),
      picture_(static_cast<size_t>(std::max(request.clientWidth, 0)) * static_cast<size_t>(std::max(request.clientHeight, 0)),
               script_->colour) {
  ++script_->windowsAlive;
}

FakeMovieWindow::~FakeMovieWindow() {
  script_->calls.push_back("destroy");
  --script_->windowsAlive;
}

int32_t FakeMovieWindow::Length() { return closed_ ? 0 : std::max(script_->lengthMs, 0); }

int32_t FakeMovieWindow::Clamped() const {
  // Compared in 64 bits before narrowing, so a clock far past the end still gives the length.
  return static_cast<int32_t>(std::min<int64_t>(clock_.Now(), std::max(script_->lengthMs, 0)));
}

int32_t FakeMovieWindow::Position() {
  if (closed_) return 0;
  // A stopped movie reports its position without painting.
  if (!clock_.Running()) return Clamped();
  const Rect area = MovieArea(script_->width, script_->height, zoom_, request_.clientWidth, request_.clientHeight);
  // The picture is as large as the client area, because PaintPixels reads its source at window
  // coordinates.
  if (Backend* backend = CurrentBackend(); backend && !area.Empty())
    backend->PaintPixels(area, picture_.data(), request_.clientWidth);
  return Clamped();
}

void FakeMovieWindow::SetZoom(int32_t percent) {
  script_->calls.push_back("zoom " + std::to_string(percent));
  zoom_ = percent;
}

bool FakeMovieWindow::PlayFrom(int32_t position) {
  script_->calls.push_back("play " + std::to_string(position));
  if (closed_) return false;
  clock_.Start(position);
  return true;
}

void FakeMovieWindow::Stop() {
  script_->calls.push_back("stop");
  if (clock_.Running()) clock_.Stop();
}

void FakeMovieWindow::Close() {
  script_->calls.push_back("close");
  if (clock_.Running()) clock_.Stop();
  // From here on the length and position read 0 and PlayFrom refuses.
  closed_ = true;
}

MovieWindowFactory MakeFakeMovieFactory(std::shared_ptr<FakeMovieScript> script) {
  return [script](const MovieRequest& request) -> std::unique_ptr<MovieWindow> {
    // Logged even when the open then fails.
    script->calls.push_back("open " + request.pathSjis);
    if (script->failOpen || !IsRegularFile(request.pathSjis)) return nullptr;
    return std::make_unique<FakeMovieWindow>(script, request);
  };
}

}  // namespace platform
