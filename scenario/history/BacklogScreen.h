#pragma once
// ModeBacklog: a full-screen page of the message history, four entries at a time in
// boxes, each with its speaker's name, its text and, for the three heroines, a face icon.
// A scroll bar with up and down buttons and a draggable thumb, the cursor keys, Page Up
// and Page Down and the wheel move through the history; a click on an entry plays its
// voice again and then the voice its text names. Only the script's set-mode enters it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"

class ImageHandle;

// Both programs take the screen's pictures from the first program's system folder.
inline constexpr const char* kBacklogScrollPicture = "system\\rog.bmp";
inline constexpr const char* kBacklogIconPicture = "system\\SD.bmp";

class BacklogScreen {
 public:
  BacklogScreen();
  void Tick(WindowHandle window);

  // Draws entries first .. first + 3 into the picture.
  void DrawEntries(ImageHandle* picture, int32_t first);
  // Draws the scroll bar for the page starting at first and sets the thumb's rectangle.
  void DrawScrollThumb(ImageHandle* picture, int32_t first);
  // The clean layer (the black page with its empty boxes) over the picture.
  void RestoreLayer(ImageHandle* picture);
  // A wheel turn of the window procedure: one entry up (forward) or down.
  void Wheel(bool forward);

  enum Item : uint8_t { kNoItem = 0, kUpButton = 5, kDownButton = 6, kThumb = 7 };
  static constexpr int kBoxes = 4;

  uint8_t State = 0;  // 0 Init, 1 FadeIn, 2 Input, 3 BeginExit, 4 Exit
  int32_t FirstEntry = 0;     // the history entry in the top box
  int32_t MaxFirstEntry = 0;  // the count at the start less 4 (negative with fewer)
  int32_t EntryCount = 0;     // the count at the start
  std::string VoiceCodeFile;  // the last voice code of a replayed entry's text
  std::string ChainedVoice;   // played once the entry's own voice has finished
  uint8_t ChainPending = 0;
  int32_t ThumbPos = 0;  // the thumb's offset in its track
  uint8_t Dragging = 0;
  int32_t DragStartPos = 0, DragStartY = 0;
  uint8_t HotItem = 0, PrevHotItem = 0;  // 1 to 4 boxes, then the items above
  uint32_t StartTime = 0;
  Rect ItemRects[7] = {};

 private:
  void Init();
  void FadeIn();
  void Input();
  void Exit();
  // The page drawn anew into the back buffer from the clean layer.
  void RedrawPage();
  void ScrollTo(int32_t first);
  void MoveHighlight(int32_t to);
  void DrawButton(uint8_t item, bool hover);
  void PlayEntryVoice(int32_t entry);
  // The voice code of the text, as the name of its voice file; empty without one.
  std::string VoiceCodeOf(const std::string& text) const;
};

extern std::unique_ptr<BacklogScreen> TheBacklogScreen;
