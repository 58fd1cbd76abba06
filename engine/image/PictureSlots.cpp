/*
 * Holds the shared pictures and the steps that fill, copy, free and show them. CreatePictureSlots
 * has to run before the frame slots are used, since they live inside FrameTable; the other slots
 * are separate globals. Copies and loads build a fresh picture in the slot, and
 * PaintFromBackBuffer hands the back buffer's pixels to the platform backend.
 */
#include "engine/image/PictureSlots.h"

#include <algorithm>

#include "platform/Backend.h"

std::unique_ptr<FrameSlots> FrameTable;
std::unique_ptr<ImageHandle> BackBuffer;
std::unique_ptr<ImageHandle> BackUp;
std::unique_ptr<ImageHandle> ScreenSnapshot;
std::unique_ptr<ImageHandle> RuleImage;
std::array<std::unique_ptr<ImageHandle>, kFaceFrameCount> FaceFrame;

namespace {
// Replacing a slot frees the old picture before the new one takes its place.
void Replace(std::unique_ptr<ImageHandle>& slot, std::unique_ptr<ImageHandle> picture) {
  slot.reset();
  slot = std::move(picture);
}
}  // namespace

void CreatePictureSlots() {
  FrameTable = std::make_unique<FrameSlots>();

  auto back = std::make_unique<ImageHandle>();
  if (Surface* s = back->GetSurface()) {
    s->AddFlags(kSurfaceWindowBacked);
    if (s->Create(kScreenWidth, kScreenHeight) != 0) s->SetColorKey(0, 255, 0);
    const Rect all{0, 0, kScreenWidth, kScreenHeight};
    s->Fill(0, &all);
  }
  Replace(BackBuffer, std::move(back));

  Replace(FrameTable->Frame[0], MakePicture(kScreenWidth, kScreenHeight));
}

void DestroyPictureSlots() {
  BackBuffer.reset();
  // A second call finds null pointers and has nothing left to free.
  if (FrameTable) {
    for (auto& slot : FrameTable->Frame) slot.reset();
  }
  FrameTable.reset();
}

void FreeStoryPictures() {
  BackUp.reset();
  ScreenSnapshot.reset();
  RuleImage.reset();
  for (auto& slot : FaceFrame) slot.reset();
}

ImageHandle* FrameAt(int i) {
  if (!FrameTable || i < 0 || i >= kFrameCount) return nullptr;
  return FrameTable->Frame[size_t(i)].get();
}

std::unique_ptr<ImageHandle> MakePicture(int32_t width, int32_t height) {
  auto picture = std::make_unique<ImageHandle>();
  if (Surface* s = picture->GetSurface()) {
    if (s->Create(width, height) != 0) s->SetColorKey(0, 255, 0);
  }
  return picture;
}

void CopyPicture(std::unique_ptr<ImageHandle>& slot, ImageHandle* source) {
  // Freed first, so the old pixels are gone before the new 800 x 600 x 4 = 1,920,000 bytes are
  // allocated. The source must therefore not be this slot's own picture.
  slot.reset();
  slot = MakePicture(kScreenWidth, kScreenHeight);
  if (Surface* s = slot->GetSurface(); s && source) {
    const Rect all{0, 0, kScreenWidth, kScreenHeight};
    s->BltKeyed(source, 0, 0, &all, nullptr, nullptr);
  }
}

void TakeSnapshot(std::unique_ptr<ImageHandle>& slot) { CopyPicture(slot, BackBuffer.get()); }

int LoadPicture(std::unique_ptr<ImageHandle>& slot, const char* path) {
  slot.reset();
  slot = std::make_unique<ImageHandle>();
  // After a failed load the slot still holds a handle, so callers must test the result, not the
  // pointer.
  return slot->Load(path, 0);
}

void PaintFromBackBuffer(const Rect& area) {
  platform::Backend* backend = platform::CurrentBackend();
  Surface* s = BackBuffer ? BackBuffer->GetSurface() : nullptr;
  if (!backend || !s || !s->HasPixels()) return;
  // Works on a copy, cut to the picture: (-10, 590, 50, 700) becomes (0, 590, 50, 600).
  Rect r = area;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, s->Width());
  r.bottom = std::min(r.bottom, s->Height());
  if (IsEmpty(r)) return;
  // Pitch is in bytes; divided by 4 it is the row length in pixels, 800 here.
  backend->PaintPixels(r, s->Pixels(), s->Pitch() / 4);
}
