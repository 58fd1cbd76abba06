#pragma once
// The global picture slots every screen shares. A null pointer is an empty slot;
// replacing a slot deletes the old picture first. A slot belongs to whoever filled it
// last, and that screen empties it when it ends.
#include <array>
#include <memory>

#include "engine/image/Geometry.h"
#include "engine/image/ImageHandle.h"

inline constexpr int kFrameCount = 32;
inline constexpr int kFaceFrameCount = 10;
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// Stage frames 0 to 9 while a story runs; work pictures of the system screens otherwise.
struct FrameSlots {
  std::array<std::unique_ptr<ImageHandle>, kFrameCount> Frame;
};

extern std::unique_ptr<FrameSlots> FrameTable;
extern std::unique_ptr<ImageHandle> BackBuffer;      // 800 x 600, shown in the window
extern std::unique_ptr<ImageHandle> BackUp;          // clean stage background
extern std::unique_ptr<ImageHandle> ScreenSnapshot;  // the game screen under a system screen
extern std::unique_ptr<ImageHandle> RuleImage;       // mask of the rule-image wipes
extern std::array<std::unique_ptr<ImageHandle>, kFaceFrameCount> FaceFrame;

// Window creation: the empty table, the black 800 x 600 back buffer (window-backed, key
// green) and Frame 0 (black 800 x 600, key green), in that order.
void CreatePictureSlots();
// Window destruction: the back buffer, then every Frame slot, then the table.
void DestroyPictureSlots();
// What the story object frees when it goes: BackUp, ScreenSnapshot, RuleImage, FaceFrame.
void FreeStoryPictures();

// Frame slot i (0 to 31), or null when the table is missing or i is out of range.
ImageHandle* FrameAt(int i);

// A new black picture of the size, key green when its creation succeeded.
std::unique_ptr<ImageHandle> MakePicture(int32_t width, int32_t height);
// The common snapshot: the slot gets a new 800 x 600 picture holding a keyed copy of the
// back buffer.
void TakeSnapshot(std::unique_ptr<ImageHandle>& slot);
// The slot gets a new 800 x 600 picture holding a keyed copy of the source's top-left
// 800 x 600 (black where the source is green, or missing).
void CopyPicture(std::unique_ptr<ImageHandle>& slot, ImageHandle* source);
// The common load: the slot gets a new picture loaded from the path; the load's result
// (0 loaded, 1 failed and the picture left empty).
int LoadPicture(std::unique_ptr<ImageHandle>& slot, const char* path);

// Shows the area of the back buffer (clipped to it) in the window; nothing when either
// is missing.
void PaintFromBackBuffer(const Rect& area);
