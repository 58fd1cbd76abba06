/*
 * Runs the backlog as a state machine that Tick advances one step a call: set up, fade in, take
 * input, one idle tick, leave. Init prepares two pictures with the same empty boxes. The page also
 * gets the entries and is what the fade shows; the layer stays clean and is copied to the back
 * buffer before each later redraw. Input then works on the back buffer directly, with FirstEntry
 * deciding which four entries are drawn. Item numbers start at 1, so item n has its rectangle in
 * ItemRects[n - 1].
 */
#include "scenario/history/BacklogScreen.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Mouse.h"
#include "engine/effects/DrawEffect.h"
#include "engine/files/PathHelpers.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "engine/sound/StoredVolumes.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "scenario/Scenario.h"
#include "scenario/content/GameContent.h"
#include "scenario/history/BacklogEntries.h"
#include "scenario/history/HistoryScreens.h"
#include "scenario/history/HistoryText.h"
#include "scenario/message/MessageTyping.h"
#include "scenario/text/TextRow.h"
#include "scenario/text/TextWalker.h"

std::unique_ptr<BacklogScreen> TheBacklogScreen;

namespace {

constexpr int kPage = 10, kLayer = 11, kScrollSheet = 12, kIconSheet = 13;
constexpr uint32_t kPageFill = 0x5F000000;
constexpr uint32_t kBoxFill = 0x4F1F1F1F;
constexpr uint32_t kVoicedBoxFill = 0xE0FF0000;
constexpr uint32_t kSpeechInk = 0x00FFFF00;
constexpr uint32_t kNarrationInk = 0x00FFFFFF;
constexpr int32_t kBoxPitch = 146;
constexpr int32_t kNameHeight = 20;
constexpr int32_t kTextHeight = 26;
constexpr int32_t kOpeningHeight = 24;
constexpr uint32_t kFadeMs = 1000;
constexpr int kFadeEffect = 4;
constexpr int32_t kHistoryKept = 250;
// The highlighted box's cursor: near its bottom right corner.
constexpr int32_t kCursorRight = 753, kCursorDown = 118;
// The scroll-bar sheet.
constexpr Rect kTrack{0, 0, 16, 600};
// Index 0 is the plain button, index 1 the one under the mouse.
constexpr Rect kUpCells[2] = {{16, 0, 32, 16}, {16, 16, 32, 32}};
constexpr Rect kDownCells[2] = {{16, 48, 32, 64}, {16, 64, 32, 80}};
// Shown whole when there are fewer than four entries; otherwise the thumb is put together from its
// top, a middle of varying height and its bottom.
constexpr Rect kWholeThumb{32, 0, 44, 564};
constexpr Rect kThumbTop{32, 0, 44, 16};
constexpr Rect kThumbBottom{32, 548, 44, 564};
// The face icons, by heroine: her voice found in her list, or not.
constexpr Rect kIconFound[3] = {{0, 0, 100, 120}, {100, 0, 200, 120}, {500, 0, 596, 120}};
constexpr Rect kIconOther[3] = {{300, 0, 400, 120}, {400, 0, 500, 120}, {200, 0, 300, 120}};

App& TheApplication() { return Need(TheApp, "TheApp"); }
ImageHandle& Back() { return Need(BackBuffer, "BackBuffer"); }
const Rect kWhole{0, 0, kScreenWidth, kScreenHeight};

// Boxes are 140 high with a gap of 6: box 0 spans 8 to 148 and box 3 spans 446 to 586.
Rect BoxRect(int k) { return Rect{4, 8 + kBoxPitch * k, 778, 148 + kBoxPitch * k}; }

bool Listed(const std::vector<std::string>& names, std::string_view voice) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return platform::EqualNoCase(n, voice); });
}

// The icon of an entry's speaker, or none.
const Rect* IconOf(std::string_view speaker, std::string_view voice) {
  const GameContent& content = Need(TheGameContent, "TheGameContent");
  // The exclusions are tested first, so a voice listed there hides the icon even if it is also in
  // a heroine's own list.
  if (Listed(content.BacklogExclusions(), voice)) return nullptr;
  for (int h = 1; h <= 3; ++h) {
    const std::string& name = content.BacklogSpeakerNames(h);
    // A heroine without a name in the content is passed over.
    if (name.empty() || !platform::EqualNoCase(name, speaker)) continue;
    return Listed(content.BacklogIconTables(h), voice) ? &kIconFound[h - 1] : &kIconOther[h - 1];
  }
  return nullptr;
}

// A voice played once at the volume stored last.
void PlayVoice(const std::string& name) { ReplaceVoice(name, false, VoiceStoredVolume.load(), false); }

}  // namespace

// The thumb's rectangle is missing here because it depends on the history's length;
// DrawScrollThumb sets it.
BacklogScreen::BacklogScreen() {
  for (int k = 0; k < kBoxes; ++k) ItemRects[k] = BoxRect(k);
  ItemRects[kUpButton - 1] = Rect{784, 0, 800, 16};
  ItemRects[kDownButton - 1] = Rect{784, 584, 800, 600};
}

void BacklogScreen::Tick(WindowHandle) {
  switch (State) {
    case 0:
      Init();
      break;
    case 1:
      FadeIn();
      break;
    case 2:
      Input();
      break;
    case 3:
      State = 4;
      break;
    case 4:
      Exit();
      break;
    default:
      break;
  }
}

void BacklogScreen::Init() {
  // This has to come before anything is drawn to the back buffer, since the fade starts from
  // ScreenSnapshot and leaving may restore it.
  BeginHistoryScreen(ModeBacklog);
  App& app = TheApplication();
  app.DirtyRect = kWhole;
  FrameSlots& frames = Need(FrameTable, "FrameTable");
  frames.Frame[kPage] = MakePicture(kScreenWidth, kScreenHeight);
  frames.Frame[kLayer] = MakePicture(kScreenWidth, kScreenHeight);
  for (int slot : {kPage, kLayer}) {
    Surface* s = frames.Frame[slot]->GetSurface();
    s->Fill(kPageFill, &kWhole);
    for (int k = 0; k < kBoxes; ++k) {
      const Rect box = BoxRect(k);
      s->Fill(kBoxFill, &box);
    }
  }
  LoadPicture(frames.Frame[kScrollSheet], kBacklogScrollPicture);
  LoadPicture(frames.Frame[kIconSheet], kBacklogIconPicture);

  // A count left outside the history by a damaged save draws no entry outside it.
  EntryCount = std::clamp(app.BacklogCount, 0, kHistoryKept);
  Need(TheFont, "TheFont").CreateFont(kOpeningHeight, false);
  // With 2 entries this is -2, which is why the uses of it as an upper limit also apply a lower
  // limit of 0. The page opens at the newest entries.
  MaxFirstEntry = EntryCount - kBoxes;
  FirstEntry = std::max(MaxFirstEntry, 0);
  DrawEntries(FrameAt(kPage), FirstEntry);
  DrawScrollThumb(FrameAt(kPage), FirstEntry);
  StartTime = platform::TimeMs();
  State = 1;
}

void BacklogScreen::FadeIn() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  // Ctrl or the scenario's effect skipping puts the finished page up at once; Ctrl is cleared so
  // that it counts only once.
  if (mouse.Ctrl || Need(TheScenario, "TheScenario").SkipEffects) {
    mouse.Ctrl = 0;
    Back().BltKeyed(FrameAt(kPage), 0, 0, &kWhole, nullptr, nullptr);
    State = 2;
    return;
  }
  // The level runs from 0 to 255 over a second: 500 ms gives 127. The 64-bit product cannot
  // overflow, however late the tick comes.
  const uint64_t level = uint64_t(platform::TimeMs() - StartTime) * 255 / kFadeMs;
  if (level >= 255) {
    State = 2;
    return;
  }
  DrawEffect(kFadeEffect, &Back(), FrameAt(kPage), ScreenSnapshot.get(), 0, 0, 0, 0, kScreenWidth, kScreenHeight,
             int32_t(level), 0);
}

void BacklogScreen::DrawEntries(ImageHandle* picture, int32_t first) {
  const App& app = TheApplication();
  ImageHandle* icons = FrameAt(kIconSheet);
  for (int r = 0; r < kBoxes; ++r) {
    const int32_t e = first + r;
    const std::string_view speaker = BacklogField(app, BacklogSpeaker, e);
    const std::string_view voice = BacklogField(app, BacklogVoice, e);
    if (!speaker.empty()) {
      if (const Rect* icon = IconOf(speaker, voice)) picture->BltKeyed(icons, 4, 28 + kBoxPitch * r, icon, nullptr, nullptr);
      UseFontHeight(kNameHeight);
      const int32_t bytes = int32_t(speaker.size());
      // Each further double-byte character moves the start left by 10, half the font height, to
      // keep the name centred: 2 bytes start at 54, 6 bytes at 34.
      DrawTextRow(picture, speaker, 54 - 10 * ((bytes - 2) / 2), 10 + kBoxPitch * r, kSpeechInk);
    }
    // Set again for every row, because the name is drawn smaller and a height code in the previous
    // entry's text may have changed the font.
    UseFontHeight(kTextHeight);
    const std::string_view text = BacklogField(app, BacklogText, e);
    if (IsRecordedChoice(text)) {
      const int32_t bytes = int32_t(text.size());
      // Centred like the name, in steps of 13, half the text height: 10 bytes start at 378 - 13 *
      // 4 = 326.
      DrawTextRow(picture, text, 378 - 13 * ((bytes - 2) / 2), 66 + kBoxPitch * r, kRecordedChoiceInk);
      continue;
    }
    HistoryTextStyle style;
    style.PenX = 128;
    style.PenY = 34 + kBoxPitch * r;
    style.LinePitch = 36;
    style.HeightAfterRuby = kTextHeight;
    style.Ink = speaker.empty() ? kNarrationInk : kSpeechInk;
    style.RubyInk = kNarrationInk;
    DrawHistoryText(picture, text, style);
  }
}

void BacklogScreen::DrawScrollThumb(ImageHandle* picture, int32_t first) {
  ImageHandle* sheet = FrameAt(kScrollSheet);
  const int32_t count = TheApplication().BacklogCount;
  // The longer the history, the shorter the middle: 324 at 100 entries, 0 at 250.
  const int32_t body = 540 - count * 540 / 250;
  // The last possible first entry, 246, maps to 532. At 100 entries the last page starts at 96,
  // giving an offset of 207, so the thumb ends at 50 + 207 + 324 = 581, just above the down button
  // at 584.
  ThumbPos = first * 532 / 246;
  picture->BltKeyed(sheet, 784, 0, &kTrack, nullptr, nullptr);
  if (count < kBoxes) {
    picture->BltKeyed(sheet, 786, 18, &kWholeThumb, nullptr, nullptr);
  } else {
    const Rect middle{32, 16, 44, 16 + body};
    picture->BltKeyed(sheet, 786, 18 + ThumbPos, &kThumbTop, nullptr, nullptr);
    picture->BltKeyed(sheet, 786, 34 + ThumbPos, &middle, nullptr, nullptr);
    picture->BltKeyed(sheet, 786, 34 + ThumbPos + body, &kThumbBottom, nullptr, nullptr);
  }
  ItemRects[kThumb - 1] = Rect{786, 18 + ThumbPos, 798, 50 + ThumbPos + body};
}

void BacklogScreen::RestoreLayer(ImageHandle* picture) {
  picture->BltKeyed(FrameAt(kLayer), 0, 0, &kWhole, nullptr, nullptr);
}

void BacklogScreen::RedrawPage() {
  RestoreLayer(&Back());
  DrawEntries(&Back(), FirstEntry);
  DrawScrollThumb(&Back(), FirstEntry);
  TheApplication().DirtyRect = kWhole;
}

void BacklogScreen::ScrollTo(int32_t first) {
  // The upper limit is applied first and 0 last, so a negative MaxFirstEntry still ends at 0.
  FirstEntry = std::max(std::min(first, MaxFirstEntry), 0);
  RedrawPage();
  HotItem = 1;
  // When Input scrolls, a previous item of 0 makes whatever is under the mouse count as newly
  // entered, so its highlight is drawn again over the fresh page.
  PrevHotItem = 0;
}

void BacklogScreen::Wheel(bool forward) {
  if (State != 2 || EntryCount <= kBoxes) return;
  ScrollTo(FirstEntry + (forward ? -1 : 1));
}

void BacklogScreen::MoveHighlight(int32_t to) {
  HotItem = uint8_t(to);
  const Rect& box = ItemRects[to - 1];
  // Input takes the hot item from the mouse position, so the keys have to move the real cursor.
  // For box 0 it goes to 757, 126, inside the box's 778, 148 corner.
  SetCursorClientPos(TheApplication().MainWnd, box.left + kCursorRight, box.top + kCursorDown);
}

void BacklogScreen::DrawButton(uint8_t item, bool hover) {
  const Rect& cell = item == kUpButton ? kUpCells[hover] : kDownCells[hover];
  const Rect& r = ItemRects[item - 1];
  Back().BltKeyed(FrameAt(kScrollSheet), r.left, r.top, &cell, nullptr, nullptr);
}

std::string BacklogScreen::VoiceCodeOf(const std::string& text) const {
  // Only scanned: codes and ruby passed over as the drawing passes them, nothing drawn.
  TextLayout layout;
  layout.Gaiji = false;
  layout.Ruby = false;
  layout.SpeakerLines = false;
  layout.OneByte = OneByteRule::LimitOnly;
  TextWalker walker(text, layout);
  std::string found;
  TextItem item;
  // The loop runs to the end of the text, so the last voice code wins.
  while (walker.Next(item)) {
    if (item.Kind != TextItemKind::Code || item.Char != 'v') continue;
    // "#v(" n ")" name "#": the name is what follows the ")".
    const std::string_view code = std::string_view(text).substr(item.Offset, item.Bytes);
    const size_t open = code.find(')');
    if (open == std::string_view::npos) continue;
    // From "#v(1)a01#" this leaves "a01" once the closing mark is removed.
    std::string_view name = code.substr(open + 1);
    if (!name.empty() && name.back() == '#') name.remove_suffix(1);
    found = FileTitleOf(std::string(name)) + ".ogg";
  }
  return found;
}

void BacklogScreen::PlayEntryVoice(int32_t entry) {
  const App& app = TheApplication();
  const std::string voice(BacklogField(app, BacklogVoice, entry));
  // A voice still waiting from an earlier click is dropped, even when voices are off.
  ChainPending = 0;
  // With voices switched off neither the entry's voice nor its chained voice plays.
  if (Need(ConfigData, "ConfigData").VoiceOff) return;
  PlayVoice(voice);
  VoiceCodeFile = VoiceCodeOf(std::string(BacklogField(app, BacklogText, entry)));
  // VoiceCodeFile only passes the name on and is empty afterwards.
  ChainedVoice = std::exchange(VoiceCodeFile, std::string());
  ChainPending = ChainedVoice.empty() ? 0 : 1;
}

void BacklogScreen::Input() {
  Mouse& mouse = Need(TheMouse, "TheMouse");
  Keyboard& keys = Need(TheKeyboard, "TheKeyboard");
  PrevHotItem = HotItem;

  // Holds only with five or more entries, when there is something to scroll; with exactly four,
  // MaxFirstEntry is 0.
  if (MaxFirstEntry != 0 && EntryCount >= kBoxes) {
    const bool onBox = HotItem >= 1 && HotItem <= kBoxes;
    if (keys.Up) {
      if (HotItem == 1) {
        // Held, the key keeps scrolling a line a frame up to the top.
        if (FirstEntry > 0) ScrollTo(FirstEntry - 1);
      } else {
        MoveHighlight(onBox ? std::max(HotItem - 1, 1) : kBoxes);
        // Clearing the key moves the highlight one box per press, unlike the scrolling branch,
        // which leaves it set.
        keys.Up = 0;
      }
    }
    if (keys.Down) {
      if (HotItem == kBoxes) {
        if (FirstEntry < MaxFirstEntry) ScrollTo(FirstEntry + 1);
      } else {
        MoveHighlight(onBox ? std::min(HotItem + 1, kBoxes) : 1);
        keys.Down = 0;
      }
    }
    if (keys.PageUp) ScrollTo(FirstEntry - kBoxes);
    if (keys.PageDown) ScrollTo(FirstEntry + kBoxes);
  }

  // The mouse has the last word on the hot item, after the keys; the first rectangle that contains
  // it wins.
  HotItem = kNoItem;
  for (int i = 0; i < 7 && !HotItem; ++i)
    if (PtInRect(ItemRects[i], mouse.X, mouse.Y)) HotItem = uint8_t(i + 1);

  if (HotItem != PrevHotItem) {
    if (HotItem >= 1 && HotItem <= kBoxes) {
      // The clean layer wipes the old highlight. The new fill must go down before the entries, or
      // it would cover their text.
      RestoreLayer(&Back());
      const int32_t e = FirstEntry + HotItem - 1;
      if (!BacklogField(TheApplication(), BacklogVoice, e).empty()) {
        const Rect box = BoxRect(HotItem - 1);
        Back().GetSurface()->Fill(kVoicedBoxFill, &box);
      }
      DrawEntries(&Back(), FirstEntry);
      DrawScrollThumb(&Back(), FirstEntry);
    }
    if (HotItem == kUpButton || HotItem == kDownButton) DrawButton(HotItem, true);
    if (PrevHotItem == kUpButton || PrevHotItem == kDownButton) DrawButton(PrevHotItem, false);
    TheApplication().DirtyRect = kWhole;
    // A click made on the same tick is not lost: mouse.Left stays set and is handled on the next
    // one.
    return;
  }

  // The button is left set here, as a drag lasts as long as it is held. The first tick only notes
  // the starting point; later ones act when the mouse has moved.
  if (HotItem == kThumb && mouse.Left) {
    const int32_t y = mouse.Y - 18;
    if (!Dragging) {
      Dragging = 1;
      DragStartPos = ThumbPos;
      DragStartY = y;
    } else if (y != DragStartY) {
      // The offset at the press plus the mouse's movement, turned into an entry: from offset 100,
      // 20 pixels down give 120 * 246 / 548 = 53.
      FirstEntry = std::max(std::min((DragStartPos - DragStartY + y) * 246 / 548, MaxFirstEntry), 0);
      RedrawPage();
    }
    return;
  }

  if (mouse.Left && HotItem != kNoItem) {
    mouse.Left = 0;
    if (HotItem <= kBoxes) {
      const int32_t e = FirstEntry + HotItem - 1;
      if (!BacklogField(TheApplication(), BacklogVoice, e).empty()) PlayEntryVoice(e);
    } else if (HotItem == kUpButton || HotItem == kDownButton) {
      FirstEntry = std::max(std::min(FirstEntry + (HotItem == kUpButton ? -1 : 1), MaxFirstEntry), 0);
      RedrawPage();
      // RedrawPage draws the track over both buttons, so the one under the mouse needs its hover
      // picture again.
      DrawButton(HotItem, true);
    }
  }

  // Polled each tick that gets this far; a change of hot item or a thumb drag returns earlier and
  // puts the chained voice off.
  if (ChainPending && CurrentVoice && CurrentVoice->IsFinished()) {
    PlayVoice(ChainedVoice);
    ChainPending = 0;
    ChainedVoice.clear();
  }
  Dragging = 0;

  if (mouse.Right) {
    // Without this a chained voice could start when the backlog is next opened.
    ChainPending = 0;
    DeleteVoice();
    State = 3;
    mouse.Right = 0;
  }
}

void BacklogScreen::Exit() {
  // The object outlives the visit, so the next Tick after reopening must start at Init.
  State = 0;
  Need(TheFont, "TheFont").CreateFont(kTextHeight, false);
  FrameSlots& frames = Need(FrameTable, "FrameTable");
  frames.Frame[kPage].reset();
  frames.Frame[kLayer].reset();
  LeaveHistoryScreen(ModeBacklog);
}
