#pragma once
// The opening movie (mode 24): "op.mpg" from the current directory plays in the movie
// window over the main window, zoomed to 125 %, until it ends or the player skips it with
// Ctrl or the right button; then the story goes on from a black screen. While it plays
// the main window leaves its painting to the movie and ignores Alt+Enter.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/WindowHandle.h"
#include "platform/MovieWindow.h"
#include "screens/ScreenBase.h"

class ModeTable;

// The opening movie's file in the current directory.
inline constexpr char kMovieFile[] = "op.mpg";

class MoviePlayer : public ScreenBase {
 public:
  enum : uint8_t { kOpen = 0, kPlay = 1, kWait = 2, kClose = 3 };
  static constexpr int32_t kZoomPercent = 125;
  static constexpr uint32_t kSettleMs = 100;

  // path := current directory + "\" + file.
  MoviePlayer(WindowHandle parent, InstanceHandle instance, const char* file, int32_t startPos);
  // Stops, closes and destroys a movie window that is still there.
  ~MoviePlayer();
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  void Tick(WindowHandle window);

  void Open(WindowHandle window);
  void Play();
  void Wait();
  void Close();

  std::string Path;
  WindowHandle Parent;
  InstanceHandle Instance;
  std::unique_ptr<platform::MovieWindow> MovieWindow;  // null when none
  int32_t Length = 0;
  int32_t StartPosition = 0;

 private:
  void DestroyMovieWindow();
};

extern std::unique_ptr<MoviePlayer> TheMoviePlayer;

// Mode 24 made as the mode manager makes it: the main window, the instance, the movie's
// file and 0.
void RegisterMoviePlayer(ModeTable& table);
