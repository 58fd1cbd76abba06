#include "second/EpilogueScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/core/App.h"
#include "engine/core/AppMode.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/files/DataFolders.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "engine/sound/StoredVolumes.h"
#include "platform/Clock.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/content/GameContent.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/message/WindowPicture.h"
#include "scenario/stage/StagePictures.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"
#include "screens/StuffRoll.h"
#include "second/CreditStrip.h"
#include "second/CreditsFrame.h"
#include "second/RollCell.h"

std::unique_ptr<EpilogueScreen> TheEpilogueScreen;

namespace {

constexpr const char* kFirstPicture = "ev76a.bmp";  // picture folder
constexpr const char* kFinalPicture = "ev76b.bmp";
constexpr const char* kMarkPicture = "fin_1.bmp";  // system folder
constexpr const char* kWipeMask = "mask05.bmp";    // picture folder

ImageHandle& Back() { return Need(BackBuffer, "BackBuffer"); }
void SetDirty(const Rect& r) { Need(TheApp, "TheApp").DirtyRect = r; }

void FillBackWhite() {
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  Back().GetSurface()->Fill(EpilogueScreen::kWhite, &whole);
}

// Frame 0 takes a keyed copy of a picture, whole.
void CopyIntoStage(ImageHandle* picture) {
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  if (ImageHandle* stage = FrameAt(0)) stage->BltKeyed(picture, 0, 0, &whole, nullptr, nullptr);
}

const std::string& LineAt(int line) {
  static const std::string kNone;
  return TheGameContent ? TheGameContent->EpilogueLines(line) : kNone;
}
const std::string& VoiceAt(int line) {
  static const std::string kNone;
  return TheGameContent ? TheGameContent->EpilogueVoices(line) : kNone;
}

// The window's picture and the row of the name above it.
Rect WindowArea() {
  const int32_t w = WindowBaseImage ? WindowBaseImage->GetWidth() : 0;
  const int32_t h = WindowBaseImage ? WindowBaseImage->GetHeight() : 0;
  return Rect{0, kWindowTop, w, kWindowTop + h};
}
// Across the screen, whatever the window's width: a name is never left behind.
Rect NameRow() { return Rect{0, kPlateTop, kScreenWidth, kWindowTop}; }

TextLayout EpilogueLayout() {
  TextLayout layout;
  layout.PenX = EpilogueScreen::kTextX;
  layout.PenY = EpilogueScreen::kTextY;
  layout.LinePitch = EpilogueScreen::kRowPitch;
  layout.FontHeight = Need(TheFont, "TheFont").Size();
  // Every byte is a character; only "＄" and the line rule lay it out, and a single byte
  // only ends a row at its budget.
  layout.Markup = layout.Ruby = layout.Gaiji = layout.SpeakerLines = false;
  layout.OneByte = OneByteRule::LimitOnly;
  return layout;
}

void DrawWhite(const std::string& line, const TextItem& item) {
  Need(TheFont, "TheFont").DrawChar(&Back(), item.X, item.Y, line.c_str() + item.Offset, kTextInk);
}

}  // namespace

void EpilogueScreen::Tick(WindowHandle) {
  if (AnyRouteFlag({kSkipFlag})) CheckSkip();
  switch (State) {
    case kBuild: Build(); break;
    case kText: ShowText(); break;
    case kPictureFade: FadePicture(); break;
    case kWipe: WipeToWhite(); break;
    case kPetalPhase:
      switch (Inner) {
        case kPrepareWhite: PrepareWhite(); break;
        case kPetalsFadeIn: PetalsFadeIn(); break;
        case kCredits: Credits(); break;
        case kPetalsFadeOut: PetalsFadeOut(); break;
        case kShowFinal: ShowFinalPicture(); break;
        case kHoldFinal: HoldFinalPicture(); break;
        case kFadeToWhite: FadeToWhite(); break;
        case kHoldWhite: HoldWhite(); break;
        case kFinish: Finish(); break;
        default: break;
      }
      break;
    default: break;
  }
}

bool EpilogueScreen::CheckSkip() {
  if (!TakeSkipInput()) return false;
  Inner = kFinish;
  State = kPetalPhase;
  return true;
}

PetalSheets EpilogueScreen::Sheets() const {
  return {FrameAt(kFirstPetalSlot), FrameAt(kFirstPetalSlot + 1), FrameAt(kFirstPetalSlot + 2)};
}

void EpilogueScreen::Build() {
  Petals.Scatter();
  Epoch = platform::TimeMs() + kEpochDelayMs;
  LoadPicture(ScreenSlot(kStripSlot), SystemPicturePath(kCreditStripPicture).c_str());
  LoadPicture(ScreenSlot(kSheetSlot), SystemPicturePath(kRollSheetPicture).c_str());
  for (int set = 0; set < kPetalSets; ++set)
    LoadPicture(ScreenSlot(kFirstPetalSlot + set), SystemPicturePath(PetalField::kSheetPictures[set]).c_str());
  State = kText;
  SetFullDirtyRect();
}

void EpilogueScreen::ShowText() {
  switch (TextStep) {
    case kLineStart: LineStart(); break;
    case kWindow: OpenWindow(); break;
    case kTyping: TypeCharacter(); break;
    case kAfterLine: AfterLine(); break;
    default: break;
  }
}

void EpilogueScreen::LineStart() {
  // Content whose last line names a speaker would lead past the table.
  if (LineIndex >= kLineCount) {
    EndText();
    return;
  }
  const std::string& line = LineAt(LineIndex);
  if (IsSpeakerLine(line)) {
    // Nothing is shown: the name goes with the next line, which starts in the next frame.
    Name = std::string(SpeakerNameOf(line));
    ++LineIndex;
    return;
  }
  TextStep = kWindow;
}

void EpilogueScreen::OpenWindow() {
  const Rect window = WindowArea();
  RestoreStage(&Back(), window);  // the old window and its text go
  const Rect whole{0, 0, window.right, window.bottom - window.top};
  Back().BltAlpha(WindowBaseImage.get(), 0, kWindowTop, &whole, nullptr, nullptr);
  // The name row too, as the message window does with its plate: each line shows only
  // its own speaker's name.
  RestoreStage(&Back(), NameRow());
  if (Name) {
    const int32_t n = static_cast<int32_t>(Name->size());
    DrawNameRow(&Back(), *Name, (8 - (n - 2) / 2) * 12, kNameY, false);
  }
  line_ = LineAt(LineIndex);
  walker_.emplace(line_, EpilogueLayout(), &WindowFontMeasure());
  SetDirty(Rect{0, kPlateTop, kScreenWidth, std::max(window.bottom, kWindowTop)});
  const std::string& voice = VoiceAt(LineIndex);
  if (!voice.empty() && Need(ConfigData, "ConfigData").VoiceOff == 0)
    ReplaceVoice(voice, false, VoiceStoredVolume.load(), false);
  TextStep = kTyping;
}

void EpilogueScreen::TypeCharacter() {
  TextItem item;
  if (walker_ && walker_->Next(item)) {
    const int32_t f = item.Height;
    DrawWhite(line_, item);
    SetDirty(Rect{item.X, item.Y, item.X + f, item.Y + f});
    // A character that may not begin a row hangs at the end of the full one.
    TextItem hang;
    if (walker_->HangPending() && walker_->Next(hang)) {
      DrawWhite(line_, hang);
      SetDirty(Rect{hang.X - f, hang.Y, hang.X + 2 * f, hang.Y + f});
    }
  }
  if (!walker_ || walker_->Done()) {
    Start = platform::TimeMs();
    TextStep = kAfterLine;
  }
  Name.reset();  // drawn with the window
  platform::SleepMs(kTypingSleepMs);
}

void EpilogueScreen::AfterLine() {
  if (CurrentVoice) {
    if (!CurrentVoice->IsFinished()) return;
    DeleteVoice();
    NextLine();
    return;
  }
  if (platform::TimeMs() - Start > kLineHoldMs) NextLine();
}

void EpilogueScreen::NextLine() {
  ++LineIndex;
  Name.reset();
  if (LineIndex == kPictureChangeLine) {
    LoadPicture(ScreenSlot(1), DataFolderPath(kFolderPictures, kFirstPicture).c_str());
    SetFullDirtyRect();
    StartStep(kPictureFade);
  } else if (LineIndex >= kLineCount) {
    EndText();
  } else {
    TextStep = kLineStart;
  }
}

void EpilogueScreen::EndText() {
  // The window and the name above it disappear; the wipe starts from the picture alone.
  RestoreStage(&Back(), WindowArea());
  RestoreStage(&Back(), NameRow());
  SetFullDirtyRect();
  ScreenSlot(1) = MakePlainPicture(kWhite);
  TakeSnapshot(ScreenSlot(0));
  LoadPicture(RuleImage, DataFolderPath(kFolderPictures, kWipeMask).c_str());
  StartStep(kWipe);
}

void EpilogueScreen::FadePicture() {
  // The window is in neither picture and fades away with the old one.
  if (!Fade(kFadeEffect, kPictureFadeMs, FrameAt(1), FrameAt(0), 0)) return;
  CopyIntoStage(FrameAt(1));  // the stage of the later window restores
  TextStep = kLineStart;
  State = kText;
}

void EpilogueScreen::WipeToWhite() {
  if (!Fade(kWipeEffect, kWipeMs, FrameAt(1), FrameAt(0), 0)) return;
  CopyIntoStage(FrameAt(1));
  State = kPetalPhase;
  Inner = kPrepareWhite;
}

void EpilogueScreen::PrepareWhite() {
  TakeSnapshot(ScreenSlot(0));
  ScreenSlot(1) = MakePlainPicture(kWhite);
  Elapsed = 0;
  Start = platform::TimeMs();
  Petals.StepClock = Start;
  Inner = kPetalsFadeIn;
}

void EpilogueScreen::PetalsFadeIn() {
  const uint32_t now = platform::TimeMs();
  const uint16_t level = FadeLevel(now - Start, kPetalsFadeInMs);
  Petals.Step(now);
  if (level < 255) {
    FillBackWhite();
    Petals.Draw(Back(), Sheets(), PetalBlit::Tinted, level);
    return;
  }
  // Nothing is drawn in this frame.
  Start = PictureStart = now;
  PictureIndex = 0;
  CreditsOffset = now - Epoch;
  SetFullDirtyRect();
  Inner = kCredits;
}

void EpilogueScreen::Credits() {
  const uint32_t now = platform::TimeMs();
  const int64_t d = CreditsTime();
  if (d < kShortestCredits) {
    // The text, the wipe and the fade-in took the credits' whole time (the machine was
    // suspended, say): nothing would move, so they end here.
    Start = now;
    Inner = kPetalsFadeOut;
    return;
  }
  const uint32_t duration = static_cast<uint32_t>(d);
  Elapsed = now - Start;
  Petals.Step(now);
  const uint32_t p = RollPosition(Elapsed, kCreditStripSteps, duration);

  // Each picture turns in and out like a card: width and strength follow |sin| as the
  // angle runs from 0 to 180 degrees over a sixteenth of the credits.
  CreditsCard card{kCreditPictures, 0, 0};
  if (PictureIndex < kCreditPictures) {
    const uint64_t turn = duration / 8;
    const uint64_t angle = uint64_t{now - PictureStart} * 360 / turn;
    const double s = std::sin(static_cast<double>(angle) * std::numbers::pi / 180.0);
    card.Width = std::abs(static_cast<int32_t>(s * 320.0));
    card.Strength = std::abs(static_cast<int32_t>(s * 255.0));
    if (angle >= 180) {
      PictureIndex = std::min(PictureIndex + 1, kCreditPictures);
      PictureStart = now;
    }
    card.Index = PictureIndex;
  }
  DrawCreditsFrame(Back(), CreditsPictures{FrameAt(kStripSlot), FrameAt(kSheetSlot), Sheets()}, Petals, p, card);

  if (p >= kCreditStripSteps && PictureIndex >= kCreditPictures) {
    Start = now;
    Inner = kPetalsFadeOut;
  }
}

void EpilogueScreen::PetalsFadeOut() {
  const uint32_t now = platform::TimeMs();
  const uint16_t level = FadeLevel(now - Start, kPetalsFadeOutMs);
  if (level < 255) {
    FillBackWhite();
    Petals.Step(now);
    Petals.Draw(Back(), Sheets(), PetalBlit::Tinted, 255 - level);
    return;
  }
  Start = now;
  ScreenSlot(0) = MakePlainPicture(kWhite);
  LoadPicture(ScreenSlot(1), DataFolderPath(kFolderPictures, kFinalPicture).c_str());
  LoadPicture(ScreenSlot(kStripSlot), SystemPicturePath(kMarkPicture).c_str());
  const Rect mark{0, 0, kMarkWidth, kMarkHeight};
  if (ImageHandle* picture = FrameAt(1)) picture->BltAlpha(FrameAt(kStripSlot), kMarkX, kMarkY, &mark, nullptr, nullptr);
  SetFullDirtyRect();
  Inner = kShowFinal;
}

void EpilogueScreen::ShowFinalPicture() {
  if (!Fade(kFadeEffect, kFinalFadeMs, FrameAt(1), FrameAt(0), 0)) return;
  CopyIntoStage(FrameAt(1));
  Start = platform::TimeMs();
  Inner = kHoldFinal;
}

void EpilogueScreen::HoldFinalPicture() {
  if (!SkipInputs::Read().Left && platform::TimeMs() - Start <= kFinalHoldMs) return;
  ClearMouseLeft();
  ScreenSlot(1) = MakePlainPicture(kWhite);
  CopyBackBufferInto(FrameAt(0));
  Start = platform::TimeMs();
  Inner = kFadeToWhite;
}

void EpilogueScreen::FadeToWhite() {
  if (!Fade(kFadeEffect, kWhiteFadeMs, FrameAt(1), FrameAt(0), 0)) return;
  ScreenSlot(1) = MakePlainPicture(kWhite);
  CopyBackBufferInto(FrameAt(0));
  Start = platform::TimeMs();
  Inner = kHoldWhite;
}

void EpilogueScreen::HoldWhite() {
  // The same fade from white to white: the screen stays white for its time.
  if (!Fade(kFadeEffect, kWhiteHoldMs, FrameAt(1), FrameAt(0), 0)) return;
  Inner = kFinish;
}

void EpilogueScreen::Finish() {
  SetFullDirtyRect();
  FillBackWhite();
  // Frame 0, the rule picture, the music and a voice still playing stay.
  for (int slot = 1; slot <= 7; ++slot) ScreenSlot(slot).reset();
  Inner = kPrepareWhite;
  SetAppMode(ModeTitle);
}
