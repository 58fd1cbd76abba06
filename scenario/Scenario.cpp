#include "scenario/Scenario.h"

#include <algorithm>
#include <cstring>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/files/MemoryFile.h"
#include "engine/image/PictureSlots.h"
#include "platform/Files.h"
#include "scenario/ScenarioValues.h"
#include "scenario/TrigTables.h"

std::unique_ptr<Scenario> TheScenario;

std::unique_ptr<ImageHandle> WindowBaseImage;
std::unique_ptr<ImageHandle> NamePlateImage;
std::unique_ptr<ImageHandle> ClickIconImage;
std::unique_ptr<ImageHandle> SelectBaseImage;
std::unique_ptr<ImageHandle> WindowPartsImage;
std::unique_ptr<ImageHandle> GaijiImage;
std::unique_ptr<ImageHandle> DayPlateImage;
std::unique_ptr<ImageHandle> DayPartsImage;
std::unique_ptr<ImageHandle> SpriteImage[kSpriteCount];
std::unique_ptr<ImageHandle> TransitionImage;

namespace {

// Hit and drawing rectangles of window buttons 1 to 8, and the x of each button's cells
// in the parts picture (normal, hover and pressed cells lie 23 pixels apart).
constexpr Rect kButtonRects[kWindowButtonCount] = {
    {579, 574, 639, 588}, {649, 574, 709, 588}, {711, 574, 771, 588}, {776, 473, 797, 494},
    {776, 495, 797, 517}, {776, 518, 797, 540}, {776, 541, 797, 563}, {776, 564, 797, 585},
};
constexpr int32_t kButtonCellX[kWindowButtonCount] = {0, 60, 120, 180, 201, 222, 243, 264};
constexpr int32_t kButtonCellY[3] = {0, 23, 46};

}  // namespace

Scenario::Scenario(WindowHandle window) : OwnerWindow(window) {
  InitTrigTables();
  for (auto& sprite : SpriteImage) sprite.reset();
  for (int b = 0; b < kWindowButtonCount; ++b) {
    WindowButtonRects[b] = kButtonRects[b];
    for (int c = 0; c < 3; ++c) {
      WindowButtonCells[b][c][0] = kButtonCellX[b];
      WindowButtonCells[b][c][1] = kButtonCellY[c];
    }
  }
  // A picture that does not load stays empty; drawing from it draws nothing.
  LoadPicture(WindowBaseImage, SystemPicturePath("window_base.bmp").c_str());
  LoadPicture(NamePlateImage, SystemPicturePath("window_base02.bmp").c_str());
  LoadPicture(ClickIconImage, SystemPicturePath("sys_iconm.bmp").c_str());
  LoadPicture(SelectBaseImage, SystemPicturePath("select_base.bmp").c_str());
  LoadPicture(WindowPartsImage, SystemPicturePath("win_parts.bmp").c_str());
  LoadPicture(GaijiImage, SystemPicturePath("gaiji.bmp").c_str());
  for (auto& face : FaceFrame) face.reset();
}

Scenario::~Scenario() {
  ScriptBuffer.reset();
  ScriptBase = ProgramCounter = ResumePoint = nullptr;
  MessageText.reset();
  SpeakerName.reset();
  PlayingBgm.reset();
  for (auto& text : ChoiceTexts) text.reset();
  ScreenSnapshot.reset();
  WindowBaseImage.reset();
  NamePlateImage.reset();
  ClickIconImage.reset();
  GaijiImage.reset();
  SelectBaseImage.reset();
  DayPlateImage.reset();
  DayPartsImage.reset();
  WindowPartsImage.reset();
  TransitionImage.reset();
  FreeStoryPictures();
  // The sprites outlive no story: freed here too, so a new session starts without them.
  for (auto& sprite : SpriteImage) sprite.reset();
}

char* Scenario::LoadScript(const char* name) {
  // The caller may pass App's own ScriptName, which is cleared below: copy it first.
  const std::string script = name ? std::string(name) : std::string();

  ScriptBuffer.reset();
  ScriptBase = ProgramCounter = ResumePoint = nullptr;
  ScriptSize = 0;

  // A name longer than the field keeps its first bytes and the terminating zero.
  char (&kept)[kNameLength] = Need(TheApp, "TheApp").ScriptName;
  std::memset(kept, 0, sizeof kept);
  std::memcpy(kept, script.data(), std::min(script.size(), sizeof kept - 1));

  std::string folder;
  Need(TheDataFolders, "TheDataFolders").GetFolderPath(&folder, kFolderScripts);
  SetBaseDir(folder);

  MemoryFile file;
  uint32_t size = 0;
  if (file.Load(script) == kLoadOk) size = file.GetSize();
  // The interpreter measures offsets in signed 32 bits; a larger file is not a script.
  if (size > 0x7FFFFFFEu) size = 0;

  ScriptBuffer = std::make_unique<char[]>(size + 1);  // zeroed: the extra byte ends it
  if (size > 0) std::memcpy(ScriptBuffer.get(), file.GetData(), size);
  file.Close();
  ScriptSize = static_cast<int32_t>(size);
  for (uint32_t i = 0; i < size; ++i)
    ScriptBuffer[i] = static_cast<char>(~static_cast<unsigned char>(ScriptBuffer[i]));

  ScriptBase = ProgramCounter = ResumePoint = ScriptBuffer.get();
  return ScriptBase;
}

size_t Scenario::BytesLeft(const char* p) const {
  if (!ScriptBase || !p || p < ScriptBase || p > ScriptBase + ScriptSize) return 0;
  return static_cast<size_t>(ScriptBase + ScriptSize - p);
}

bool Scenario::PlayingBgmIs(std::string_view name) const {
  return PlayingBgm && platform::EqualNoCase(*PlayingBgm, name);
}
