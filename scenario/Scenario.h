#pragma once
// The story object: the loaded script, the interpreter's counter and variables, the route
// counters, the message window's state and that of every story mode, and the names of what
// is playing. One instance lives from window creation to window destruction.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WindowHandle.h"
#include "engine/image/Geometry.h"
#include "engine/image/ImageHandle.h"
#include "engine/image/PictureSlots.h"
#include "scenario/WindowButtons.h"

inline constexpr int kSpriteCount = 5;
inline constexpr int kScriptVarCount = 128;
inline constexpr int kRouteCount = 12;
inline constexpr int kChoiceMax = 3;
inline constexpr size_t kNameBytes = 256;

// The five animated sprites of the sprite mode. Each quantity has one i16 per sprite;
// the eight rectangles are destination x, y, width, height, source x, y, width, height.
struct SpriteSlotBlock {
  int16_t Start[8][kSpriteCount];
  int16_t Current[8][kSpriteCount];
  int16_t Level[kSpriteCount];
  int16_t Target[8][kSpriteCount];
  uint32_t FadeTime[kSpriteCount];
  uint32_t MoveTime[kSpriteCount];
  uint32_t MoveStart[kSpriteCount];
  uint32_t TotalTime[kSpriteCount];
  uint32_t FadeStart[kSpriteCount];
  uint8_t Active[kSpriteCount];
  uint8_t FadeDirection[kSpriteCount];
  uint8_t Fading[kSpriteCount];
  uint8_t SpriteFadeUsed;
};

class MessageTyping;

// A script file as the loader reads it: its bytes complemented, then one zero byte.
struct ScriptImage {
  std::unique_ptr<char[]> Buffer;
  int32_t Size = 0;  // 0 for a script that is missing or cannot be read
};

// Reads a script from the script folder (loose or packed) and complements every byte.
ScriptImage ReadScriptImage(const std::string& name);

class Scenario {
 public:
  explicit Scenario(WindowHandle window);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // Reads a script from the script folder (loose or packed), complements every byte and
  // makes it current; returns ScriptBase. A missing script leaves ScriptSize 0.
  char* LoadScript(const char* name);
  // Makes a script already read current under the name, as LoadScript does; a restored
  // game adopts the script it has checked.
  char* UseScript(const std::string& name, ScriptImage script);

  // One past the last byte of the loaded script; readers of commands stop here.
  const char* ScriptEnd() const { return ScriptBase ? ScriptBase + ScriptSize : nullptr; }
  // Bytes left in the script from p, 0 when p lies outside it.
  size_t BytesLeft(const char* p) const;

  // One frame of ModeScript: runs the command at ProgramCounter through the program's
  // command table.
  void Step();

  // The same-name music rule: music named like PlayingBgm, ignoring letter case, is
  // already playing and is not started again. False while PlayingBgm is not set.
  bool PlayingBgmIs(std::string_view name) const;

  // Fields in their order; every one starts zero unless the constructor says otherwise.
  uint8_t SkipActive = 0;
  uint8_t AutoActive = 0;
  uint8_t DayNumber = 0;
  uint8_t ScriptFlag = 1;
  uint8_t SkipEffects = 0;
  uint8_t ChoiceId = 0;
  uint8_t ReplayMode = 0;
  uint8_t SelectedGroup = 0;
  uint8_t RoutePoints[kRouteCount] = {};
  SpriteSlotBlock SpriteSlot = {};
  uint8_t RouteMark = 0;
  uint8_t BgmHalved = 0;
  char MessageDbcsRaw[kNameBytes] = {};
  char PendingVoice[kNameBytes] = {};
  char MessageDbcs[kNameBytes] = {};
  char TextCodeVoice[kNameBytes] = {};
  uint8_t TextCodeVoiceHold = 0;
  uint32_t StageFill = 0;
  uint32_t StageTint = 0;
  uint32_t StageGradient = 0;
  uint32_t MessageId = 0;
  uint8_t OpenedFrom = 0;
  // The screen OpenScreenOverStory opened over the story, until it went back (0: none).
  uint8_t ScreenOverStory = 0;
  std::optional<std::string> SpeakerName;  // unset when freed; a bare "＃" line sets it empty
  uint8_t OverlayKind = 0;
  uint8_t PanDrawMode = 0;
  int16_t PanX0 = 0, PanY0 = 0, PanX1 = 0, PanY1 = 0;
  Rect WindowButtonRects[kWindowButtonCount] = {};
  int32_t WindowButtonCells[kWindowButtonCount][3][2] = {};
  std::optional<std::string> PlayingBgm;  // unset when no music is recorded; "" is a name
  uint8_t DayShown = 1;
  uint8_t SubState = 0;
  uint8_t WindowHidden = 0;
  uint8_t ActiveSlot = 0;
  int16_t RubyX = 0, RubyY = 0;
  uint8_t RubyOpen = 0;
  std::optional<std::string> MessageText;
  uint32_t SpeakerNameLength = 0;
  uint32_t TextIndex = 0;  // wide enough for any message, whatever its length
  uint8_t LineBytes = 0;
  int16_t PenX = 0, PenY = 0;
  uint8_t HotButton = 0, PrevHotButton = 0;
  uint32_t IconTime = 0, IconFrame = 0;
  uint32_t TextDoneTime = 0;
  // The layout of the message in the window, kept from the window's opening to the
  // message's end so typing goes on where it stopped in the frame before.
  std::unique_ptr<MessageTyping> Typing;
  std::optional<std::string> ChoiceTexts[kChoiceMax];
  uint32_t ChoiceTargets[kChoiceMax] = {};
  uint8_t ChoiceLengths[kChoiceMax] = {};
  uint8_t ChoiceCount = 0;
  uint8_t HotChoice = 0, PrevHotChoice = 0;
  std::unique_ptr<char[]> ScriptBuffer;  // ScriptSize bytes and a zero
  char* ScriptBase = nullptr;
  char* ProgramCounter = nullptr;
  char* ResumePoint = nullptr;
  int32_t ScriptSize = 0;
  int32_t ScriptVars[kScriptVarCount] = {};
  uint32_t PanTime = 0;
  uint32_t StageTime = 0;
  uint8_t StageKind = 0;
  uint32_t StageStartTime = 0;
  uint32_t RunningDuration = 0;
  uint8_t RunningKind = 0;
  uint32_t StepTime = 0;    // clock of the last phase step of a screen effect or caption
  int32_t StepCounter = 0;  // phase counter of the screen effects
  Rect ChoiceRects[kChoiceMax] = {};
  WindowHandle OwnerWindow = {};
  // The FaceRectTable row of the face sheet in each FaceFrame slot.
  uint8_t FaceKind[kFaceFrameCount] = {};
};

// The one story object; made at window creation after App, deleted by App's destructor.
extern std::unique_ptr<Scenario> TheScenario;

// Picture slots of the story object. The six system pictures are loaded by the constructor;
// the day plate pictures are never loaded, only freed.
extern std::unique_ptr<ImageHandle> WindowBaseImage;
extern std::unique_ptr<ImageHandle> NamePlateImage;
extern std::unique_ptr<ImageHandle> ClickIconImage;
extern std::unique_ptr<ImageHandle> SelectBaseImage;
extern std::unique_ptr<ImageHandle> WindowPartsImage;
extern std::unique_ptr<ImageHandle> GaijiImage;
extern std::unique_ptr<ImageHandle> DayPlateImage;
extern std::unique_ptr<ImageHandle> DayPartsImage;
extern std::unique_ptr<ImageHandle> SpriteImage[kSpriteCount];
extern std::unique_ptr<ImageHandle> TransitionImage;
