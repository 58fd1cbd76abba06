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
#include "scenario/SystemPictures.h"
#include "scenario/TrigTables.h"
#include "scenario/content/GameContent.h"
#include "scenario/message/MessageTyping.h"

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

Scenario::Scenario(WindowHandle window) : OwnerWindow(window) {
  InitTrigTables();
  for (auto& sprite : SpriteImage) sprite.reset();
  for (int b = 0; b < kWindowButtonCount; ++b) {
    WindowButtonRects[b] = kWindowButtonRects[b];
    for (int c = 0; c < 3; ++c) {
      WindowButtonCells[b][c][0] = kWindowButtonCellX[b];
      WindowButtonCells[b][c][1] = kWindowButtonRowY[c];
    }
  }
  // A picture that does not load stays empty; drawing from it draws nothing.
  LoadPicture(WindowBaseImage, SystemPicturePath(kWindowBasePicture).c_str());
  LoadPicture(NamePlateImage, SystemPicturePath(kNamePlatePicture).c_str());
  LoadPicture(ClickIconImage, SystemPicturePath(kClickIconPicture).c_str());
  LoadPicture(SelectBaseImage, SystemPicturePath(kSelectBasePicture).c_str());
  LoadPicture(WindowPartsImage, SystemPicturePath(kWindowPartsPicture).c_str());
  LoadPicture(GaijiImage, SystemPicturePath(kGaijiPicture).c_str());
  // The second program's day plate and its parts, as its content names them.
  const GameContent& content = Need(TheGameContent, "TheGameContent");
  if (!content.DayPlatePicture().empty())
    LoadPicture(DayPlateImage, SystemPicturePath(content.DayPlatePicture().c_str()).c_str());
  if (!content.DayPartsPicture().empty())
    LoadPicture(DayPartsImage, SystemPicturePath(content.DayPartsPicture().c_str()).c_str());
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

ScriptImage ReadScriptImage(const std::string& name) {
  std::string folder;
  Need(TheDataFolders, "TheDataFolders").GetFolderPath(&folder, kFolderScripts);
  SetBaseDir(folder);

  MemoryFile file;
  uint32_t size = 0;
  if (file.Load(name) == kLoadOk) size = file.GetSize();
  // The interpreter measures offsets in signed 32 bits; a larger file is not a script.
  if (size > 0x7FFFFFFEu) size = 0;

  ScriptImage script;
  script.Buffer = std::make_unique<char[]>(size + 1);  // zeroed: the extra byte ends it
  if (size > 0) std::memcpy(script.Buffer.get(), file.GetData(), size);
  file.Close();
  script.Size = static_cast<int32_t>(size);
  for (uint32_t i = 0; i < size; ++i)
    script.Buffer[i] = static_cast<char>(~static_cast<unsigned char>(script.Buffer[i]));
  return script;
}

char* Scenario::LoadScript(const char* name) {
  // The caller may pass App's own ScriptName, which UseScript clears: copy it first.
  const std::string script = name ? std::string(name) : std::string();
  ScriptBuffer.reset();
  ScriptBase = ProgramCounter = ResumePoint = nullptr;
  ScriptSize = 0;
  return UseScript(script, ReadScriptImage(script));
}

char* Scenario::UseScript(const std::string& name, ScriptImage script) {
  // A name longer than the field keeps its first bytes and the terminating zero.
  char (&kept)[kNameLength] = Need(TheApp, "TheApp").ScriptName;
  std::memset(kept, 0, sizeof kept);
  std::memcpy(kept, name.data(), std::min(name.size(), sizeof kept - 1));

  // A script without its buffer is an empty one.
  ScriptSize = script.Buffer ? script.Size : 0;
  ScriptBuffer = script.Buffer ? std::move(script.Buffer) : std::make_unique<char[]>(1);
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
