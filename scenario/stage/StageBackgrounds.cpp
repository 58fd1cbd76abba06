// Backgrounds, fills, blank frames and rectangle copies.
#include "engine/core/App.h"
#include "engine/files/DataFolders.h"
#include "engine/files/PathHelpers.h"
#include "engine/image/BmpFormat.h"
#include "engine/image/PictureSlots.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"
#include "scenario/stage/CgSeen.h"
#include "scenario/stage/StageCommands.h"
#include "scenario/stage/StagePictures.h"

namespace {

// The one-byte name of a filled frame, which a restored game recognises.
constexpr char kFillName[] = "\x01";

// Script commands that name a frame outside these ranges do nothing and the story goes on.
bool IsStoryFrame(int k) { return k >= 0 && k < kStoryFrames; }
bool IsFrame(int k) { return k >= 0 && k < kFrameCount; }

// Does no range check, so callers test the index first.
std::unique_ptr<ImageHandle>& Slot(int k) { return FrameTable->Frame[static_cast<size_t>(k)]; }

// Halves of a word are signed, which allows positions off the screen's left or top: 0xFFF0 is -16.
int16_t Lo(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
int16_t Hi(uint32_t word) { return static_cast<int16_t>(word >> 16); }

}  // namespace

// Loading into any story frame, not just frame 1, clears the placements, overlay, tint and
// gradient.
CommandResult CmdLoadImage(Scenario& s, const ScriptCommand& c) {
  const int k = c.SignedB2();
  if (!IsStoryFrame(k)) return Continue(c);
  const std::string name(CStringOf(c.String));
  ClearPlacements();
  s.OverlayKind = 0;
  SetNameField(TheApp->FrameNames[k], FileNameOf(name));
  MarkCgSeen(name);
  LoadPicture(Slot(k), DataFolderPath(kFolderPictures, name).c_str());
  // The copy holds the stage before characters are drawn on it; CmdClearChars puts it back to wipe
  // them off.
  if (k == 1) CopyFrameOneToBackUp();
  s.StageTint = 0;
  s.StageGradient = 0;
  return Continue(c);
}

CommandResult CmdFillFrame(Scenario& s, const ScriptCommand& c) {
  const int k = c.B2;
  if (!IsStoryFrame(k)) return Continue(c);
  const uint32_t colour = c.D1();
  ImageHandle& frame = NewStagePicture(Slot(k));
  // The restore refills only frame 1 from this colour, so only frame 1's is kept.
  if (k == 1) s.StageFill = colour;
  const Rect all{0, 0, kScreenWidth, kScreenHeight};
  // The frame may have no surface; the name and the stage state are updated all the same.
  if (Surface* surface = frame.GetSurface()) surface->Fill(colour, &all);
  if (k == 1) CopyFrameOneToBackUp();
  ClearPlacements();
  s.OverlayKind = 0;
  SetNameField(TheApp->FrameNames[k], kFillName);
  s.StageGradient = 0;
  s.StageTint = 0;
  return Continue(c);
}

// D1 packs the size, width low and height high: 0x01E00280 makes a picture of 640 by 480.
CommandResult CmdCreateFrame(Scenario&, const ScriptCommand& c) {
  const int k = c.B2;
  const uint32_t w = c.D1() & 0xFFFF;
  const uint32_t h = c.D1() >> 16;
  // No picture may be larger than the picture reader's limit.
  if (!IsFrame(k) || w > uint32_t(kBmpMaxDimension) || h > uint32_t(kBmpMaxDimension)) return Continue(c);
  // The old picture is released before the new one is made, so the two do not take up memory
  // together.
  Slot(k).reset();
  Slot(k) = MakePicture(static_cast<int32_t>(w), static_cast<int32_t>(h));
  return Continue(c);
}

// B2 is the target frame and the low byte of D2 the source. D1 holds the target position, D3 the
// source position and the fourth word the size, each with x or width in the low half. A D3 of
// 0x00140010 and a size of 0x00300040 copy the rectangle from (16, 20) to (80, 68).
CommandResult CmdCopyRect(Scenario&, const ScriptCommand& c) {
  const int to = c.B2;
  const int from = c.D2() & 0xFF;
  if (!IsFrame(to) || !IsFrame(from)) return Continue(c);
  ImageHandle* dst = FrameAt(to);
  ImageHandle* src = FrameAt(from);
  // Frames in range can still be empty, and then nothing is copied.
  if (!dst || !src || !dst->GetSurface()) return Continue(c);
  const int32_t sx = Lo(c.D3()), sy = Hi(c.D3());
  const Rect r{sx, sy, sx + Lo(c.D[3]), sy + Hi(c.D[3])};
  dst->BltKeyed(src, Lo(c.D1()), Hi(c.D1()), &r, nullptr, nullptr);
  return Continue(c);
}
