#include "scenario/save/RestoreSaveRecord.h"

#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/MainWindow.h"
#include "engine/files/DataFolders.h"
#include "engine/files/PathHelpers.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/message/MessageWindowButtons.h"
#include "scenario/message/WindowPicture.h"
#include "scenario/save/CheckSaveRecord.h"
#include "scenario/save/SaveRecord.h"
#include "scenario/stage/FaceCells.h"
#include "scenario/stage/StagePictures.h"
#include "scenario/text/TextRules.h"

namespace {

constexpr Rect kWhole{0, 0, kScreenWidth, kScreenHeight};
constexpr char kFillName[] = "\x01";  // the name a filled frame carries
constexpr int kOverlaySlot = 31;
constexpr int32_t kFontHeight = 24;

std::unique_ptr<ImageHandle>& Slot(int k) { return Need(FrameTable, "FrameTable").Frame[size_t(k)]; }

template <size_t N>
void SetName(char (&field)[N], const char (&from)[N]) {
  std::memcpy(field, from, N);
}

// Frames 1 to 8 whose saved name is set; the others stay as they are.
void RestoreFrames(WindowHandle window, const SaveRecord& r) {
  App& app = Need(TheApp, "TheApp");
  Scenario& s = Need(TheScenario, "TheScenario");
  for (int k = 1; k < kSavedFrames; ++k) {
    const std::string_view saved = NameFieldOf(r.FrameNames[k]);
    if (saved.empty()) continue;
    if (k == 1) {
      if (saved == kFillName) {
        ImageHandle& stage = NewStagePicture(Slot(1));
        if (Surface* s = stage.GetSurface()) s->Fill(r.StageFill, &kWhole);
      } else {
        const std::string name = FileNameOf(std::string(saved));
        SetNameField(app.FrameNames[1], name);
        LoadPicture(Slot(1), DataFolderPath(kFolderPictures, name).c_str());
      }
      CopyFrameOneToBackUp();
      continue;
    }
    const std::string name = FileNameOf(std::string(saved));
    LoadPicture(Slot(k), DataFolderPath(kFolderCharacters, name).c_str());
    // The character's face sheet comes back with it, so its faces can change again.
    LoadFaceSheet(s, k, name.c_str());
    ImageHandle* character = FrameAt(k);
    if (!character) {
      MessageBox(window, "Not Frame", "Error:SetScrCharSet");
      continue;
    }
    if (r.CharShown[k] == 0) continue;
    // The record keeps no vertical place: characters stand with their top at row 0.
    const int32_t w = character->GetWidth();
    const int32_t left = r.CharX[k] - w / 2;
    const Rect whole{0, 0, w, character->GetHeight()};
    if (ImageHandle* stage = FrameAt(1)) {
      stage->BltAlpha(character, left, 0, &whole, nullptr, nullptr);
      DrawFace(s, *stage, k, r.CharFace[k], left, 0);
    }
  }
  // No background was ever saved (a story that speaks before it shows one): the window
  // goes over a black stage rather than over no picture at all.
  if (!FrameAt(1)) NewStagePicture(Slot(1));
}

void RestoreSound(const SaveRecord& r) {
  App& app = Need(TheApp, "TheApp");
  Scenario& s = Need(TheScenario, "TheScenario");
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  const std::string music(NameFieldOf(r.BgmName));
  if (!music.empty()) {
    // A restored piece always loops, at the whole configured volume.
    ReplaceBgm(FileTitleOf(music) + ".ogg", config.BgmOff != 0, config.BgmVolume, true);
    SetName(app.BgmName, r.BgmName);
    s.PlayingBgm = music;
  } else {
    DeleteBgm();
    s.PlayingBgm.reset();
  }
  const std::string loop(NameFieldOf(r.LoopSeName));
  if (!loop.empty()) {
    ReplaceSe(2, loop, config.SeOff != 0, config.SeVolume, true);
    SetName(app.LoopSeName, r.LoopSeName);
  } else {
    DeleteSe(2);
  }
}

void RestoreColours(const SaveRecord& r) {
  Scenario& s = Need(TheScenario, "TheScenario");
  ImageHandle& stage = *FrameAt(1);
  if (r.StageGradient != 0) DrawStageGradient(stage);
  // The flag says what the stage shows: without a saved gradient it is clear.
  s.StageGradient = r.StageGradient != 0 ? 1 : 0;
  if (r.StageTint != 0) DrawStageTint(stage, r.StageTint);
  s.StageFill = r.StageFill;
  s.StageTint = r.StageTint;
  s.OverlayKind = r.OverlayKind;
  if (r.OverlayKind == 1 || r.OverlayKind == 2) {
    // The overlay of the screen effect was black: so is the stage under it.
    ImageHandle& overlay = NewStagePicture(Slot(kOverlaySlot));
    stage.BltKeyed(&overlay, 0, 0, &kWhole, nullptr, nullptr);
    Slot(kOverlaySlot).reset();
  }
}

// The window with its buttons at rest, and the speaker's plate and name, drawn as the
// message window draws them.
void DrawWindow(ImageHandle& stage, const Scenario& s, std::string_view speaker) {
  stage.BltAlpha(WindowBaseImage.get(), 0, kWindowTop, nullptr, nullptr, nullptr);
  DrawRestingButtons(&stage, s);
  if (speaker.empty()) return;
  stage.BltAlpha(NamePlateImage.get(), 0, kPlateTop, nullptr, nullptr, nullptr);
  UseFontHeight(kFontHeight);
  DrawSpeakerName(&stage, speaker);
}

// A history entry of the record as its text, each byte complemented back.
std::string HistoryEntry(const char (&stored)[kBacklogTextLength]) {
  std::string entry;
  for (char c : stored) {
    if (c == static_cast<char>(0xFF)) break;  // the complemented zero
    entry.push_back(static_cast<char>(~c));
  }
  return entry;
}

// The message and the speaker on screen when the game was saved. From the message window
// the message is the text command the game resumes at, and the speaker the record's.
// Under a choice the window shows the last message with its speaker, whose name the
// message window has already let go: that message is the newest history entry, codes
// and all, when its double-byte characters are the ones the record keeps of it;
// otherwise those characters are all there is, and the record's speaker.
struct WindowText {
  std::string message;
  std::string speaker;
};

WindowText OnScreen(const SaveRecord& r, const CheckedSaveRecord& checked) {
  WindowText shown{checked.ResumeText.value_or(std::string(NameFieldOf(r.MessageDbcs))),
                   std::string(NameFieldOf(r.SpeakerName))};
  if (checked.ResumeText || r.BacklogCount <= 0) return shown;
  const int newest = r.BacklogCount - 1;
  std::string entry = HistoryEntry(r.Backlog[BacklogText][newest]);
  if (DoubleBytesOf(entry, kNameBytes - 1) != NameFieldOf(r.MessageDbcs)) return shown;
  shown.message = std::move(entry);
  if (shown.speaker.empty()) shown.speaker = HistoryEntry(r.Backlog[BacklogSpeaker][newest]);
  return shown;
}

}  // namespace

void ApplySaveRecord(WindowHandle window, const SaveRecord& r, CheckedSaveRecord checked) {
  App& app = Need(TheApp, "TheApp");
  Scenario& s = Need(TheScenario, "TheScenario");
  for (int k = 0; k < kSavedFrames; ++k) {
    SetName(app.FrameNames[k], r.FrameNames[k]);
    app.CharFace[k] = r.CharFace[k];
    app.CharX[k] = r.CharX[k];
    app.CharShown[k] = r.CharShown[k];
  }
  SetName(app.BgmName, r.BgmName);
  SetName(app.LoopSeName, r.LoopSeName);
  std::memcpy(s.ScriptVars, r.ScriptVars, sizeof s.ScriptVars);
  std::memcpy(s.RoutePoints, r.RoutePoints, sizeof s.RoutePoints);
  s.RouteMark = r.RouteMark;
  s.ScriptFlag = r.ScriptFlag;
  s.DayNumber = r.DayNumber;
  s.DayShown = r.DayShown;

  s.UseScript(checked.ScriptName, std::move(checked.Script));
  s.Typing.reset();  // the layout of a message of the game before
  s.ProgramCounter = s.ScriptBase + r.ResumeOffset;

  RestoreFrames(window, r);
  RestoreSound(r);
  RestoreColours(r);
  ImageHandle& stage = *FrameAt(1);
  NewStagePicture(Slot(0)).BltKeyed(&stage, 0, 0, &kWhole, nullptr, nullptr);

  const WindowText shown = OnScreen(r, checked);
  DrawWindow(stage, s, shown.speaker);
  // Of the codes only the height acts again: the others did their work when the message
  // was first shown.
  DrawMessageText(&stage, shown.message, kFontHeight, shown.message.size(), true);
  UseFontHeight(kFontHeight);
  s.PenX = r.PenX;
  s.PenY = r.PenY;

  app.BacklogCount = r.BacklogCount;
  const char* from = &r.Backlog[0][0][0];
  char* to = &app.Backlog[0][0][0];
  for (size_t i = 0; i < sizeof app.Backlog; ++i) to[i] = static_cast<char>(~from[i]);

  s.SubState = r.PreviousMode == ModeMessage ? 3 : 0;
  app.DirtyRect = kWhole;
}

bool RestoreSaveRecord(WindowHandle window, const SaveRecord& record) {
  std::optional<CheckedSaveRecord> checked = CheckSaveRecord(record);
  if (!checked) return false;
  ApplySaveRecord(window, record, std::move(*checked));
  return true;
}

bool RestoreSaveRecord(WindowHandle window) { return RestoreSaveRecord(window, CurrentSaveRecord()); }
