#pragma once
// One saved game, byte for byte as a slot file holds it (little-endian, no header): the
// screenshot for the slot page, where the script resumes, the stage, the sound, the
// variables and route state, the message on screen, the whole history and when it was
// saved. Both programs use this layout.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/App.h"
#include "scenario/Scenario.h"

inline constexpr size_t kSaveRecordSize = 2119404;
inline constexpr int kSavedFrames = 9;  // story frames 0 to 8
inline constexpr size_t kScreenshotRowBytes = 800 * 4;
inline constexpr size_t kScreenshotBytes = kScreenshotRowBytes * 600;

struct SaveRecord {
  uint8_t Screenshot[kScreenshotBytes];  // ScreenSnapshot's pixels, rows top to bottom
  uint32_t ResumeOffset;                 // ResumePoint - ScriptBase
  uint8_t PreviousMode;                  // 3 message, 17 choice
  char FrameNames[kSavedFrames][kNameLength];
  char LoopSeName[kNameLength];
  char BgmName[kNameLength];
  char ScriptName[kNameLength];
  uint8_t CharFace[kCharSlots];  // entry 9 always 0
  uint8_t Gap1;
  int16_t CharX[kCharSlots];
  int16_t CharShown[kCharSlots];
  uint32_t StageFill;
  uint32_t StageTint;
  uint32_t StageGradient;
  int32_t ScriptVars[kScriptVarCount];
  char MessageDbcsRaw[kNameBytes];
  char MessageDbcs[kNameBytes];
  char SpeakerName[kNameLength];  // empty when there is none
  uint8_t Gap2;
  uint8_t Reserved;
  uint8_t ScriptFlag;
  uint8_t DayNumber;  // the slot pages show it
  uint8_t OverlayKind;
  uint8_t Gap3[3];
  int32_t BacklogCount;
  uint8_t DayShown;
  uint8_t RouteMark;
  uint8_t RoutePoints[kRouteCount];
  // Text, speaker and voice of every history entry, each byte complemented (255 - b).
  char Backlog[3][kBacklogEntries][kBacklogTextLength];
  int16_t PenX;
  int16_t PenY;
  uint16_t Year;
  uint16_t Month;
  uint16_t Day;
  uint16_t Hour;
  uint16_t Minute;

  std::span<const uint8_t> Bytes() const { return {reinterpret_cast<const uint8_t*>(this), kSaveRecordSize}; }
  std::span<uint8_t> Bytes() { return {reinterpret_cast<uint8_t*>(this), kSaveRecordSize}; }
};

static_assert(sizeof(SaveRecord) == kSaveRecordSize);
static_assert(offsetof(SaveRecord, Screenshot) == 0);
static_assert(offsetof(SaveRecord, ResumeOffset) == 1920000);
static_assert(offsetof(SaveRecord, PreviousMode) == 1920004);
static_assert(offsetof(SaveRecord, FrameNames) == 1920005);
static_assert(offsetof(SaveRecord, LoopSeName) == 1921157);
static_assert(offsetof(SaveRecord, BgmName) == 1921285);
static_assert(offsetof(SaveRecord, ScriptName) == 1921413);
static_assert(offsetof(SaveRecord, CharFace) == 1921541);
static_assert(offsetof(SaveRecord, Gap1) == 1921551);
static_assert(offsetof(SaveRecord, CharX) == 1921552);
static_assert(offsetof(SaveRecord, CharShown) == 1921572);
static_assert(offsetof(SaveRecord, StageFill) == 1921592);
static_assert(offsetof(SaveRecord, StageTint) == 1921596);
static_assert(offsetof(SaveRecord, StageGradient) == 1921600);
static_assert(offsetof(SaveRecord, ScriptVars) == 1921604);
static_assert(offsetof(SaveRecord, MessageDbcsRaw) == 1922116);
static_assert(offsetof(SaveRecord, MessageDbcs) == 1922372);
static_assert(offsetof(SaveRecord, SpeakerName) == 1922628);
static_assert(offsetof(SaveRecord, Gap2) == 1922756);
static_assert(offsetof(SaveRecord, Reserved) == 1922757);
static_assert(offsetof(SaveRecord, ScriptFlag) == 1922758);
static_assert(offsetof(SaveRecord, DayNumber) == 1922759);
static_assert(offsetof(SaveRecord, OverlayKind) == 1922760);
static_assert(offsetof(SaveRecord, Gap3) == 1922761);
static_assert(offsetof(SaveRecord, BacklogCount) == 1922764);
static_assert(offsetof(SaveRecord, DayShown) == 1922768);
static_assert(offsetof(SaveRecord, RouteMark) == 1922769);
static_assert(offsetof(SaveRecord, RoutePoints) == 1922770);
static_assert(offsetof(SaveRecord, Backlog) == 1922782);
static_assert(offsetof(SaveRecord, Backlog) + sizeof(SaveRecord::Backlog[0]) == 1988318);
static_assert(offsetof(SaveRecord, Backlog) + 2 * sizeof(SaveRecord::Backlog[0]) == 2053854);
static_assert(offsetof(SaveRecord, PenX) == 2119390);
static_assert(offsetof(SaveRecord, PenY) == 2119392);
static_assert(offsetof(SaveRecord, Year) == 2119394);
static_assert(offsetof(SaveRecord, Month) == 2119396);
static_assert(offsetof(SaveRecord, Day) == 2119398);
static_assert(offsetof(SaveRecord, Hour) == 2119400);
static_assert(offsetof(SaveRecord, Minute) == 2119402);

// The exchange area: the save screen builds the running game into it and writes it; the
// load screen reads a slot file into it and the game is restored from it. Made at first
// use, freed with the other global objects.
SaveRecord& CurrentSaveRecord();
void FreeSaveRecords();

// A new record, all zero.
std::unique_ptr<SaveRecord> NewSaveRecord();

// Whether a name field ends with a zero inside it.
template <size_t N>
bool NameTerminated(const char (&field)[N]) {
  return std::string_view(field, N).find('\0') != std::string_view::npos;
}
