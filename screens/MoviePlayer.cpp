/*
 * Plays one movie file in a window of its own, then returns to the script mode. Tick goes through
 * open, play, wait and close, one step per call, with State as the link between them. MovieWindow
 * exists from Open to Close; the steps between accept a null one, so a failed opening passes
 * through the same path to the end.
 */
#include "screens/MoviePlayer.h"

#include <new>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/MainWindow.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundDevice.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "screens/ScreenSlots.h"

std::unique_ptr<MoviePlayer> TheMoviePlayer;

// The path is a string of its own, whatever the directory's length, and is let go once,
// with the object.
MoviePlayer::MoviePlayer(WindowHandle parent, InstanceHandle instance, const char* file, int32_t startPos)
    : Path(platform::CurrentDirectory() + "\\" + file), Parent(parent), Instance(instance), StartPosition(startPos) {}

MoviePlayer::~MoviePlayer() {
  // After a normal Close the pointer is already null, and nothing is stopped or waited for.
  if (!MovieWindow) return;
  DestroyMovieWindow();
  platform::SleepMs(kSettleMs);
}

// Needs a window: each caller tests MovieWindow first.
void MoviePlayer::DestroyMovieWindow() {
  MovieWindow->Stop();
  MovieWindow->Close();
  MovieWindow.reset();
}

void MoviePlayer::Tick(WindowHandle window) {
  // Tested before the switch, so Ctrl closes in this same call from whatever step is current, even
  // before the movie was opened.
  if (TheMouse && TheMouse->Ctrl) {
    TheMouse->Ctrl = 0;
    State = kClose;
  }
  switch (State) {
    case kOpen: Open(window); break;
    case kPlay: Play(); break;
    case kWait: Wait(); break;
    case kClose: Close(); break;
    default: break;
  }
}

void MoviePlayer::Open(WindowHandle window) {
  if (MovieWindow) DestroyMovieWindow();
  platform::MovieRequest request;
  request.pathSjis = Path;
  request.audio = TheSoundDevice().Device();
  request.clientWidth = kScreenWidth;
  request.clientHeight = kScreenHeight;
  MovieWindow = platform::CreateMovieWindow(request);
  // Without a window the steps that follow find a length of 0 and the movie ends at once.
  if (!MovieWindow) MessageBox(window, "MOVIE", "Error");
  Length = MovieWindow ? MovieWindow->Length() : 0;
  State = kPlay;
}

void MoviePlayer::Play() {
  if (MovieWindow) {
    MovieWindow->SetZoom(kZoomPercent);
    MovieWindow->PlayFrom(StartPosition);
  }
  // This blocks the calling thread for 100 ms, with or without a window.
  platform::SleepMs(kSettleMs);
  State = kWait;
}

void MoviePlayer::Wait() {
  if (TheMouse && (TheMouse->Right || TheMouse->Ctrl)) {
    TheMouse->Right = 0;
    TheMouse->Ctrl = 0;
    State = kClose;
    return;
  }
  const int32_t position = MovieWindow ? MovieWindow->Position() : 0;
  // With no window both values are 0, and 0 <= 0 closes at once.
  if (Length <= position) State = kClose;
}

void MoviePlayer::Close() {
  if (MovieWindow) DestroyMovieWindow();
  platform::SleepMs(kSettleMs);
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  // The back buffer is blacked and marked dirty before the mode changes, so the next screen starts
  // from black.
  Need(BackBuffer, "BackBuffer").GetSurface()->Fill(0x000000, &whole);
  SetFullDirtyRect();
  State = kOpen;
  SetAppMode(ModeScript);
}

void RegisterMoviePlayer(ModeTable& table) {
  // The app's window and instance are read when the maker runs, not at registration. If the
  // object's memory cannot be had, nothrow gives a null pointer.
  table.RegisterScreen<MoviePlayer>(ModeMovie, TheMoviePlayer, [] {
    const App& app = Need(TheApp, "TheApp");
    return std::unique_ptr<MoviePlayer>(new (std::nothrow) MoviePlayer(app.MainWnd, app.Instance, kMovieFile, 0));
  });
}
