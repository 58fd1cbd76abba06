/*
 * Carries out the inline codes of message text and draws its ruby, one TextItem per call.
 * ExecTextCode cuts the arguments out of the text and passes them to the handler for the code's
 * letter, where a CodeReader takes them apart from left to right. The handlers record faces,
 * positions and sound names in App and Scenario. The face and placement codes also draw into the
 * back buffer and into frame 0, the stage without the window, so that both show the same
 * characters.
 */
#include "scenario/message/TextCodes.h"

#include <optional>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/MainWindow.h"
#include "engine/core/Mouse.h"
#include "engine/files/PathHelpers.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "scenario/FastForward.h"
#include "scenario/NameField.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/message/MessageDisplay.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/message/WindowPicture.h"
#include "scenario/stage/FaceCells.h"
#include "scenario/stage/StagePictures.h"

namespace {

const Rect kWhole{0, 0, kScreenWidth, kScreenHeight};
constexpr int kPlacedMax = 3;

// Reads a code's arguments from left to right.
class CodeReader {
 public:
  explicit CodeReader(std::string_view body) : body_(body) {}
  // Moves on only when c comes next; a failed Take leaves the position alone, so an optional
  // character such as the ":" between placements can simply be tried.
  bool Take(char c) {
    if (i_ >= body_.size() || body_[i_] != c) return false;
    ++i_;
    return true;
  }
  // A signed decimal with all its digits; false without a digit.
  bool Number(int32_t& out) {
    // The scan runs on a copy of the position, so a sign without digits consumes nothing. From
    // "-120:" it reads -120 and leaves ":" as the next character.
    size_t j = i_;
    if (j < body_.size() && (body_[j] == '-' || body_[j] == '+')) ++j;
    const size_t first = j;
    while (j < body_.size() && body_[j] >= '0' && body_[j] <= '9') ++j;
    if (j == first) return false;
    out = ParseTextNumber(body_.substr(i_, j - i_));
    i_ = j;
    return true;
  }
  // "(" slot ")[" face "]"
  bool SlotAndFace(int32_t& slot, int32_t& face) {
    // Stops at the first part that does not fit, with the reader part way through and perhaps only
    // the slot filled in, so callers drop the item on false.
    return Take('(') && Number(slot) && Take(')') && Take('[') && Number(face) && Take(']');
  }
  // Only a view into the message text; SoundNameOf copies it into a string before it is kept.
  std::string_view Rest() const { return body_.substr(i_); }

 private:
  std::string_view body_;
  size_t i_ = 0;
};

// Slots and faces come from the text: a slot outside 0 to 9 or a face outside what
// CharFace holds is no character, and the step that would use it does nothing.
bool IsCharSlot(int32_t slot) { return slot >= 0 && slot < kFaceFrameCount; }
// CharFace is written through a cast to one byte, where a face of 256 would turn into 0.
bool IsFace(int32_t face) { return face >= 0 && face <= 0xFF; }

// The name after a code's channel: its title with ".ogg".
std::string SoundNameOf(std::string_view rest) { return FileTitleOf(std::string(rest)) + ".ogg"; }

ImageHandle* Back() { return &Need(BackBuffer, "BackBuffer"); }

void ShowWholeNow() {
  App& app = Need(TheApp, "TheApp");
  app.DirtyRect = kWhole;
  InvalidateRect(app.MainWnd, app.DirtyRect);
}

void ReportNoFaceFrame(const Scenario& s) { MessageBox(s.OwnerWindow, "Not FaceFrame", "Error:SetScrCharSet"); }

// A slot without a picture counts as 0 wide, so a figure's left edge then falls on CharX itself.
int32_t FrameWidth(int slot) {
  ImageHandle* frame = FrameAt(slot);
  return frame ? frame->GetWidth() : 0;
}

void FaceCode(Scenario& s, std::string_view body) {
  CodeReader reader(body);
  int32_t slot = 0, face = 0;
  if (!reader.SlotAndFace(slot, face) || !IsCharSlot(slot) || !IsFace(face)) return;
  App& app = Need(TheApp, "TheApp");
  app.CharFace[slot] = static_cast<uint8_t>(face);
  if (!FaceFrame[slot]) ReportNoFaceFrame(s);
  // CharX is the middle of the figure: with CharX 400 and a picture 300 wide, left is 250.
  const int32_t left = app.CharX[slot] - FrameWidth(slot) / 2;
  if (const std::optional<Rect> area = FaceAreaOf(s, slot, left, 0)) {
    // The old face goes and the clean background shows; then the new face, on the
    // screen and on the stage, which keeps it.
    for (ImageHandle* target : {Back(), FrameAt(0)}) {
      if (!target) continue;
      if (BackUp) target->BltKeyed(BackUp.get(), area->left, area->top, &*area, nullptr, nullptr);
      DrawFace(s, *target, slot, face, left, 0);
    }
  }
  ShowWholeNow();
}

void SoundCode(Scenario& s, std::string_view body) {
  CodeReader reader(body);
  int32_t channel = 0;
  if (!reader.Take('(') || !reader.Number(channel) || !reader.Take(')')) return;
  if (channel < 0 || channel >= kSeChannels) return;
  const std::string name = SoundNameOf(reader.Rest());
  // The looping channel's name is what a save records, played or not.
  if (channel == 2) SetNameField(Need(TheApp, "TheApp").LoopSeName, name);
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  if (CtrlFastForward(s) || config.SeOff) return;
  ReplaceSe(channel, name, false, config.SeVolume, false);
}

// Does not start the voice itself. It leaves the name in TextCodeVoice and switches to
// ModeVoiceStart at SubState 0, and UpdateVoiceStart plays it and returns to ModeMessage. During
// fast-forward or with voices off only the name is stored, and typing goes on without the pause.
void VoiceCode(Scenario& s, std::string_view body) {
  CodeReader reader(body);
  int32_t ignored = 0;
  if (!reader.Take('(') || !reader.Number(ignored) || !reader.Take(')')) return;
  const std::string name = SoundNameOf(reader.Rest());
  SetNameField(s.TextCodeVoice, name);
  if (!MessageFastForwarded(s) && !Need(ConfigData, "ConfigData").VoiceOff) {
    Need(TheApp, "TheApp").AppMode = ModeVoiceStart;
    s.TextCodeVoiceHold = 1;
    s.SubState = 0;
  }
  // A click still pending here would make the waiting step of UpdateVoiceStart cut off the voice
  // that is playing.
  Need(TheMouse, "TheMouse").Left = 0;
}

// The second program's plate of the story day over the placed characters.
void DrawDayPlate(const Scenario& s) {
  if (!TheScenarioValues().PlacementDrawsDayPlate || !s.DayShown) return;
  ImageHandle* back = Back();
  back->BltAlpha(DayPlateImage.get(), 8, 8, nullptr, nullptr, nullptr);
  // Labels of 132 x 45 in two columns below the digits; digits of 20 x 19 in the top row.
  const int32_t label = static_cast<int8_t>(s.ScriptFlag);
  if (label >= 0) {
    const Rect cell{(label % 2) * 132, 19 + (label / 2) * 45, (label % 2) * 132 + 132, 19 + (label / 2) * 45 + 45};
    back->BltKeyed(DayPartsImage.get(), 40, 19, &cell, nullptr, nullptr);
  }
  const int32_t day = static_cast<int8_t>(s.DayNumber);
  if (day < 0) return;
  auto digit = [&](int32_t d, int32_t x) {
    const Rect cell{20 * d, 0, 20 * d + 20, 19};
    back->BltKeyed(DayPartsImage.get(), x, 87, &cell, nullptr, nullptr);
  };
  // The units digit has a fixed place and the tens digit goes to its left only when it is not 0:
  // day 17 puts 7 at x 115 and 1 at x 95, day 5 only a 5 at x 115.
  digit(day % 10, 115);
  if (day / 10 != 0) digit(day / 10, 95);
}

// Reads the items before it draws anything, then rebuilds the picture from the bottom up:
// background, characters, day plate, window, text. Reading stops after three items or at the first
// malformed one, and the items before that are still placed.
void PlacementCode(Scenario& s, std::string_view body, size_t codeOffset) {
  struct Placed {
    int32_t slot, face, x;
  };
  Placed placed[kPlacedMax];
  int count = 0;
  CodeReader reader(body);
  for (bool more = true; more && count < kPlacedMax;) {
    Placed p{};
    if (!reader.SlotAndFace(p.slot, p.face) || !reader.Number(p.x)) break;
    placed[count++] = p;
    more = reader.Take(':');
  }

  ImageHandle* back = Back();
  if (BackUp)
    back->BltKeyed(BackUp.get(), 0, 0, &kWhole, nullptr, nullptr);
  else
    MessageBox(s.OwnerWindow, "Not BackUp", "error");

  App& app = Need(TheApp, "TheApp");
  // The loop below sets only the slots named in the code, so the old placements have to be cleared
  // before it.
  ClearPlacements();
  s.OverlayKind = 0;
  s.StageGradient = 0;
  s.StageTint = 0;

  // Items are drawn in text order, so a later character covers an earlier one where they overlap.
  // A slot named twice is drawn twice, and App keeps the values of the later item.
  for (int i = 0; i < count; ++i) {
    const Placed& p = placed[i];
    if (!IsCharSlot(p.slot) || !IsFace(p.face)) continue;
    app.CharX[p.slot] = static_cast<int16_t>(p.x);
    app.CharShown[p.slot] = 1;
    app.CharFace[p.slot] = static_cast<uint8_t>(p.face);
    // Computed from the stored 16-bit CharX, not from p.x, so the figure stands where a later face
    // code will look for it.
    const int32_t left = app.CharX[p.slot] - FrameWidth(p.slot) / 2;
    if (!FaceFrame[p.slot]) ReportNoFaceFrame(s);
    back->BltAlpha(FrameAt(p.slot), left, 0, nullptr, nullptr, nullptr);
    DrawFace(s, *back, p.slot, p.face, left, 0);
  }

  // The new stage without the window.
  if (ImageHandle* stage = FrameAt(0)) stage->BltKeyed(back, 0, 0, &kWhole, nullptr, nullptr);
  // The plate, window and text follow the copy to frame 0; drawn earlier, they would become part
  // of the stage and come back with each partial restore.
  DrawDayPlate(s);
  back->BltAlpha(WindowBaseImage.get(), 0, kWindowTop, nullptr, nullptr, nullptr);
  // The window picture has just covered the text typed so far, so it is drawn again; the offset
  // passed is where this code begins.
  RedrawMessageText(s, codeOffset);
  ShowWholeNow();
}

}  // namespace

void ExecTextCode(Scenario& s, const std::string& text, const TextItem& code) {
  // A code is "#", its letter, its arguments and the closing "#".
  if (code.Bytes < 3 || code.Offset + code.Bytes > text.size() || text[code.Offset + code.Bytes - 1] != '#') return;
  const std::string_view body = std::string_view(text).substr(code.Offset + 2, code.Bytes - 3);
  switch (code.Char) {
    case 's':
      // The height comes ready in the item's Value, so this code needs no reader.
      UseFontHeight(code.Value);
      break;
    case 'f':
      FaceCode(s, body);
      break;
    case 'b':
      SoundCode(s, body);
      break;
    case 'v':
      VoiceCode(s, body);
      break;
    case 'p':
      PlacementCode(s, body, code.Offset);
      break;
    default:
      break;
  }
}

void DrawRuby(Scenario& s, const std::string& text, const TextItem& item) {
  UseFontHeight(item.Height);
  if (item.Kind == TextItemKind::RubyGlyph) {
    Need(TheFont, "TheFont").DrawCharSmall(Back(), item.X, item.Y, text.c_str() + item.Offset, kTextInk);
    // Keeps the pen position after this glyph, so the scenario knows how far the ruby has come.
    s.RubyX = static_cast<int16_t>(item.X + item.Width);
    return;
  }
  // The glyphs were only drawn into the back buffer; the ruby's end is what asks the window to
  // repaint them. Under Ctrl fast-forward that request is left out.
  if (item.Kind != TextItemKind::RubyEnd || CtrlFastForward(s)) return;
  App& app = Need(TheApp, "TheApp");
  app.DirtyRect = Rect{s.Typing->RubyStartX, s.RubyY, item.X + 10, s.RubyY + 10};
  InvalidateRect(app.MainWnd, app.DirtyRect);
}
