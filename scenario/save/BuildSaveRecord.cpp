/*
 * Fills a save record from the application and scenario objects. The record is zeroed first and
 * then written field by field, so whatever is not filled in, such as a screenshot with no snapshot
 * behind it, stays zero. The script position is stored as an offset and the history with its bits
 * inverted, the form CheckSaveRecord expects when the record is read back.
 */
#include "scenario/save/BuildSaveRecord.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/GlobalObject.h"
#include "engine/image/PictureSlots.h"
#include "platform/LocalTime.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"
#include "scenario/save/SaveRecord.h"

namespace {

void CopyScreenshot(SaveRecord& r) {
  const ImageHandle* snapshot = ScreenSnapshot.get();
  const Surface* s = snapshot ? snapshot->GetSurface() : nullptr;
  if (!s || !s->HasPixels()) return;
  // Rows the snapshot has, as far as the record's 800 x 600 reach; the rest stays black.
  const int32_t rows = std::min(s->Height(), kScreenHeight);
  // Four bytes per pixel, limited to the narrower of the two pictures: a 640-pixel snapshot copies
  // 2560 bytes per row and leaves the rest of the row black.
  const size_t rowBytes = static_cast<size_t>(std::min(s->Width(), kScreenWidth)) * 4;
  for (int32_t y = 0; y < rows; ++y)
    std::memcpy(r.Screenshot + static_cast<size_t>(y) * kScreenshotRowBytes, s->Row(y), rowBytes);
}

}  // namespace

void BuildSaveRecord(SaveRecord& r) {
  const App& app = Need(TheApp, "TheApp");
  const Scenario& s = Need(TheScenario, "TheScenario");
  // Must come before CopyScreenshot, which writes only the rows and columns the snapshot has.
  std::memset(&r, 0, sizeof r);
  CopyScreenshot(r);

  // A pointer would mean nothing in a later run, so the distance from the script's start is saved;
  // without a usable resume point it is 0.
  const bool resumable = s.ScriptBase && s.ResumePoint && s.ResumePoint >= s.ScriptBase;
  r.ResumeOffset = resumable ? static_cast<uint32_t>(s.ResumePoint - s.ScriptBase) : 0;
  r.PreviousMode = app.PreviousMode;
  for (int k = 0; k < kSavedFrames; ++k) {
    std::memcpy(r.FrameNames[k], app.FrameNames[k], kNameLength);
    r.CharFace[k] = app.CharFace[k];
    r.CharX[k] = app.CharX[k];
    r.CharShown[k] = app.CharShown[k];
  }
  std::memcpy(r.LoopSeName, app.LoopSeName, kNameLength);
  std::memcpy(r.BgmName, app.BgmName, kNameLength);
  std::memcpy(r.ScriptName, app.ScriptName, kNameLength);

  std::memcpy(r.ScriptVars, s.ScriptVars, sizeof r.ScriptVars);
  std::memcpy(r.MessageDbcsRaw, s.MessageDbcsRaw, kNameBytes);
  std::memcpy(r.MessageDbcs, s.MessageDbcs, kNameBytes);
  // A name longer than the field keeps what fits, on a character boundary.
  if (s.SpeakerName) SetNameField(r.SpeakerName, *s.SpeakerName);

  r.PenX = s.PenX;
  r.PenY = s.PenY;
  std::memcpy(r.RoutePoints, s.RoutePoints, sizeof r.RoutePoints);
  r.RouteMark = s.RouteMark;
  r.DayShown = s.DayShown;

  // The history is walked as one flat run of bytes, so both arrays need the same layout. Each byte
  // is inverted: 0x41 is stored as 0xBE and the closing zero as 0xFF.
  const char* from = &app.Backlog[0][0][0];
  char* to = &r.Backlog[0][0][0];
  for (size_t i = 0; i < sizeof r.Backlog; ++i) to[i] = static_cast<char>(~from[i]);

  r.BacklogCount = app.BacklogCount;
  r.StageFill = s.StageFill;
  r.StageTint = s.StageTint;
  r.StageGradient = s.StageGradient;
  r.ScriptFlag = s.ScriptFlag;
  r.DayNumber = s.DayNumber;
  r.OverlayKind = s.OverlayKind;

  // The clock is read once so that all the time fields belong to the same moment.
  const platform::LocalDateTime now = platform::LocalTimeNow();
  r.Year = now.Year;
  r.Month = now.Month;
  r.Day = now.Day;
  r.Hour = now.Hour;
  r.Minute = now.Minute;
}

void BuildSaveRecord() { BuildSaveRecord(CurrentSaveRecord()); }
