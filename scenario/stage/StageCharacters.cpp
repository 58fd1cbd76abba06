// Characters: their pictures, their places on the stage, and taking them off again.
#include "engine/core/App.h"
#include "engine/core/MainWindow.h"
#include "engine/files/DataFolders.h"
#include "engine/image/PictureSlots.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"
#include "scenario/stage/FaceCells.h"
#include "scenario/stage/StageCommands.h"
#include "scenario/stage/StagePictures.h"

namespace {
bool IsStoryFrame(int k) { return k >= 0 && k < kStoryFrames; }
}  // namespace

// Characters are drawn straight into frame 1, so they are removed by copying the clean background
// in BackUp over it. Without a backup the picture stays as it is, but the placements and effects
// are still reset.
CommandResult CmdClearChars(Scenario& s, const ScriptCommand& c) {
  if (BackUp) {
    const Rect all{0, 0, kScreenWidth, kScreenHeight};
    NewStagePicture(FrameTable->Frame[1]).BltKeyed(BackUp.get(), 0, 0, &all, nullptr, nullptr);
  }
  ClearPlacements();
  s.OverlayKind = 0;
  s.StageGradient = 0;
  s.StageTint = 0;
  return Continue(c);
}

CommandResult CmdLoadCharImage(Scenario& s, const ScriptCommand& c) {
  const int k = c.SignedB2();
  if (!IsStoryFrame(k)) return Continue(c);
  const std::string name(CStringOf(c.String));
  App& app = *TheApp;
  SetNameField(app.FrameNames[k], name);
  // The slot's old place and face belong to the previous picture, so the new character counts as
  // not shown until SetScrCharSet places it.
  app.CharX[k] = 0;
  app.CharShown[k] = 0;
  app.CharFace[k] = 0;
  LoadPicture(FrameTable->Frame[size_t(k)], DataFolderPath(kFolderCharacters, name).c_str());
  LoadFaceSheet(s, k, name.c_str());
  return Continue(c);
}

// Draws a loaded character into frame 1, which means CmdLoadCharImage has to have filled slot k
// before.
CommandResult SetScrCharSet(Scenario& s, const ScriptCommand& c) {
  const int k = c.SignedB2();
  if (!IsStoryFrame(k)) return Continue(c);
  ImageHandle* character = FrameAt(k);
  if (!character) {
    MessageBox(s.OwnerWindow, "Not Frame", "Error:SetScrCharSet");
    return Continue(c);
  }
  // x is the character's horizontal centre, y its top edge.
  const int16_t x = static_cast<int16_t>(c.D1() & 0xFFFF);
  // The top edge is signed too, so a character can start above the screen.
  const int16_t y = static_cast<int16_t>(c.D1() >> 16);
  App& app = *TheApp;
  // The placement is recorded before the stage is looked up, so it is kept even when frame 1 is
  // empty.
  app.CharX[k] = x;
  app.CharShown[k] = 1;
  app.CharFace[k] = c.B3;
  ImageHandle* stage = FrameAt(1);
  if (!stage) return Continue(c);
  const int32_t w = character->GetWidth();
  const int32_t h = character->GetHeight();
  // A picture 200 wide centred on x = 320 starts at 320 - 100 = 220.
  const int32_t left = x - w / 2;
  const Rect whole{0, 0, w, h};
  // The body goes down first because the face is then laid over it; in the other order the body
  // would cover the face.
  stage->BltAlpha(character, left, y, &whole, nullptr, nullptr);
  // The face asked for, where the character has a face sheet.
  DrawFace(s, *stage, k, c.B3, left, y);
  return Continue(c);
}
