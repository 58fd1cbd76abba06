#include "screens/ConfigScreen.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/GlobalObject.h"
#include "engine/core/MainWindow.h"
#include "engine/core/ModeTable.h"
#include "engine/core/Mouse.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "engine/sound/SoundPlayers.h"
#include "platform/Clock.h"
#include "scenario/ClickSound.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioValues.h"
#include "scenario/ScreensOverStory.h"
#include "screens/PlainPicture.h"
#include "screens/QuitQuestion.h"
#include "screens/ScreenSlots.h"
#include "screens/SkipInputs.h"

std::unique_ptr<ConfigScreen> TheConfigScreen;

namespace {

constexpr uint8_t kOpenedFromStory = 2;

ConfigBlock& Config() { return Need(ConfigData, "ConfigData"); }
ImageHandle* Back() { return &Need(BackBuffer, "BackBuffer"); }

// The first rectangle of the table that holds the point, 1-based; 0 for none.
template <size_t N>
uint8_t HitTest(const Rect (&rects)[N], int32_t x, int32_t y) {
  for (size_t i = 0; i < N; ++i)
    if (PtInRect(rects[i], x, y)) return static_cast<uint8_t>(i + 1);
  return 0;
}

bool IsExit(uint8_t button) {
  return button == ConfigScreen::kTitle || button == ConfigScreen::kQuit || button == ConfigScreen::kBack;
}

// The speed's button; a speed the program never stores counts as the fastest.
uint8_t SpeedButton(const ConfigBlock& c) {
  return static_cast<uint8_t>(ConfigScreen::kSpeedFirst + std::min<uint8_t>(c.MessageSpeed, 4));
}

// The setting a slider shows and sets.
uint8_t& SliderValue(ConfigBlock& c, uint8_t slider) {
  if (slider == ConfigScreen::kMusicSlider) return c.BgmVolume;
  if (slider == ConfigScreen::kEffectsSlider) return c.SeVolume;
  return c.VoiceVolumes[std::clamp<uint8_t>(slider, 1, kConfigVoiceSliders) - 1];
}

void DrawDigit(ImageHandle* target, int column, int32_t y, int digit) {
  const Rect cell = ConfigDigitCell(digit);
  target->BltAlpha(FrameAt(ConfigScreen::kPartsSlot), kConfigDigitX[column], y, &cell, nullptr, nullptr);
}

// 100 and above as "100"; below, the tens only when not 0, then the units.
void DrawValue(ImageHandle* target, int32_t top, uint8_t value) {
  const int32_t y = top + kConfigDigitDown;
  if (value >= 100) {
    DrawDigit(target, 0, y, 1);
    DrawDigit(target, 1, y, 0);
    DrawDigit(target, 2, y, 0);
    return;
  }
  if (value / 10 != 0) DrawDigit(target, 1, y, value / 10);
  DrawDigit(target, 2, y, value % 10);
}

// A button's cell of the sheet in Frame 22, keyed at its rectangle's top-left.
void DrawCell(ImageHandle* target, const Rect& at, ConfigLook look) {
  const Rect cell = ConfigCellOf(at, look);
  target->BltKeyed(FrameAt(ConfigScreen::kButtonSlot), at.left, at.top, &cell, nullptr, nullptr);
}

}  // namespace

ConfigScreen::ConfigScreen() {
  const ConfigLayout& layout = ConfigLayoutOf(TheScenarioValues().Id);
  std::copy(std::begin(layout.ButtonRects), std::end(layout.ButtonRects), ButtonRects);
  std::copy(std::begin(layout.SliderRects), std::end(layout.SliderRects), SliderRects);
}

void ConfigScreen::Tick(WindowHandle window) {
  switch (State) {
    case kInit: Init(); break;
    case kFadeIn: FadeIn(); break;
    case kInput: Input(window); break;
    case kExit: Exit(window); break;
    default: break;
  }
}

void ConfigScreen::DrawButton(ImageHandle* target, uint8_t button, ConfigLook look) const {
  if (button >= 1 && button <= kConfigButtonCount) DrawCell(target, ButtonRects[button - 1], look);
}

void ConfigScreen::DrawSlider(ImageHandle* target, uint8_t slider, int32_t knobX, uint8_t value) const {
  const int32_t top = SliderRects[slider - 1].top;
  target->BltAlpha(FrameAt(kPartsSlot), knobX, top, &kConfigKnobCell, nullptr, nullptr);
  DrawValue(target, top, value);
}

void ConfigScreen::Reselect(uint8_t old, uint8_t chosen) const {
  DrawButton(Back(), old, ConfigLook::Normal);
  DrawButton(Back(), chosen, ConfigLook::Selected);
}

void ConfigScreen::Init() {
  SetFullDirtyRect();
  TakeSnapshot(ScreenSlot(kOpeningSlot));
  LoadPicture(ScreenSlot(kScreenSlot), SystemPicturePath(kBasePicture).c_str());
  LoadPicture(ScreenSlot(kButtonSlot), SystemPicturePath(kButtonPicture).c_str());
  LoadPicture(ScreenSlot(kPartsSlot), SystemPicturePath(kPartsPicture).c_str());
  // A clean copy of the base, for a slider's row while its knob moves.
  ScreenSlot(kCleanSlot) = MakePlainPicture(0x000000);
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  ScreenSlot(kCleanSlot)->BltKeyed(FrameAt(kScreenSlot), 0, 0, &whole, nullptr, nullptr);

  ConfigBlock& c = Config();
  const Scenario& story = Need(TheScenario, "TheScenario");
  ImageHandle* screen = FrameAt(kScreenSlot);
  DrawButton(screen, c.FullScreen == 0 ? kWindow : kFullScreen, ConfigLook::Selected);
  DrawButton(screen, SpeedButton(c), ConfigLook::Selected);
  SkipChoice = c.SkipMode == 0 ? 1 : 0;
  DrawButton(screen, kSkipEvery + SkipChoice, ConfigLook::Selected);
  AutoChoice = story.AutoActive == 0 ? 1 : 0;
  DrawButton(screen, kAutoOn + AutoChoice, ConfigLook::Selected);
  for (uint8_t slider = 1; slider <= kConfigSliderCount; ++slider) {
    const uint8_t value = SliderValue(c, slider);
    DrawSlider(screen, slider, ConfigKnobX(value), value);
  }
  StartStep(kFadeIn);
}

void ConfigScreen::FadeIn() {
  // A click that ends the fade is used up: it does not also press a button. Its end by
  // time copies the screen whole too: after the window was in the background the first
  // frame back is already past the end, and nothing of the screen would show.
  if (!Fade(kFadeEffect, kFadeMs, FrameAt(kScreenSlot), FrameAt(kOpeningSlot), kSkipAll)) return;
  ClearMouseLeft();
  ClearMouseCtrl();
  State = kInput;
}

void ConfigScreen::Input(WindowHandle window) {
  PrevHotButton = HotButton;
  if (!TheMouse) return;
  Mouse& mouse = *TheMouse;
  HotButton = HitTest(ButtonRects, mouse.X, mouse.Y);
  HotSlider = HitTest(SliderRects, mouse.X, mouse.Y);
  // Only the exits have a look under the pointer.
  if (HotButton != PrevHotButton) {
    if (IsExit(HotButton)) DrawButton(Back(), HotButton, ConfigLook::Hover);
    if (IsExit(PrevHotButton)) DrawButton(Back(), PrevHotButton, ConfigLook::Normal);
  }
  if (HotButton && mouse.Left) {
    mouse.Left = 0;
    Press(window, HotButton);
  }
  // The button held down over a slider drags its knob, frame by frame.
  if (HotSlider && mouse.Left) Drag(HotSlider, mouse.X);
  if (mouse.Right) {
    // Back from anywhere, without a pressed look.
    PlayClickSound(kBackSound);
    Start = platform::TimeMs();
    State = kExit;
    HotButton = kBack;
    SetFullDirtyRect();
    mouse.Right = 0;
  }
}

void ConfigScreen::Press(WindowHandle window, uint8_t button) {
  ConfigBlock& c = Config();
  switch (button) {
    case kWindow:
    case kFullScreen: {
      const uint8_t full = button == kFullScreen ? 1 : 0;
      // The selected one again changes nothing.
      if ((c.FullScreen != 0) != (full != 0)) Need(TheDisplayMode, "TheDisplayMode").Toggle(window);
      c.FullScreen = full;
      DrawDisplayChoice(full);
      break;
    }
    case kSkipEvery:
    case kSkipReadOnly:
      Reselect(kSkipEvery + SkipChoice, button);
      SkipChoice = button - kSkipEvery;
      c.SkipMode = SkipChoice == 0 ? 1 : 0;
      break;
    case kAutoOn:
    case kAutoOff:
      Reselect(kAutoOn + AutoChoice, button);
      AutoChoice = button - kAutoOn;
      break;
    case kTitle:
    case kBack:
      PlayClickSound(kBackSound);
      DrawButton(Back(), button, ConfigLook::Selected);
      StartStep(kExit);
      SetFullDirtyRect();
      break;
    case kQuit:
      if (!ConfirmQuit(window)) break;
      SetFullDirtyRect();
      if (CurrentBgm) CurrentBgm->FadeOut(kQuitMusicFadeMs);
      DrawButton(Back(), button, ConfigLook::Selected);
      State = kExit;
      break;
    default:  // the text speeds
      Reselect(SpeedButton(c), button);
      c.MessageSpeed = button - kSpeedFirst;
      break;
  }
}

void ConfigScreen::Drag(uint8_t slider, int32_t x) {
  const Rect& r = SliderRects[slider - 1];
  const Rect row{r.left + kConfigRowFromLeft, r.top, r.left + kConfigRowToLeft, r.top + kConfigRowHeight};
  Back()->BltKeyed(FrameAt(kCleanSlot), row.left, row.top, &row, nullptr, nullptr);
  const uint8_t value = ConfigSliderValue(r, x);
  SliderValue(Config(), slider) = value;
  DrawSlider(Back(), slider, x - kConfigKnobHalf, value);
  // The music and the effects follow the knob; a voice already playing keeps its volume.
  if (slider == kMusicSlider) {
    if (CurrentBgm) CurrentBgm->SetVolume(value);
  } else if (slider == kEffectsSlider) {
    for (int channel : {0, 1})
      if (SeChannel[size_t(channel)]) SeChannel[size_t(channel)]->SetVolumeAndStore(value);
  }
}

void ConfigScreen::Exit(WindowHandle window) {
  State = kInit;
  Need(TheFont, "TheFont").CreateFont(24, false);
  // The parts sheet stays for the next user of its slot.
  for (int slot : {kOpeningSlot, kScreenSlot, kButtonSlot, kCleanSlot}) ScreenSlot(slot).reset();
  Need(TheScenario, "TheScenario").AutoActive = AutoChoice == 0 ? 1 : 0;
  SaveConfig();
  if (HotButton == kQuit)
    DestroyWindow(window);
  else
    Leave(HotButton);
}

void ConfigScreen::Leave(uint8_t exit) {
  Scenario& story = Need(TheScenario, "TheScenario");
  const bool overStory = story.OpenedFrom == kOpenedFromStory;
  if (exit == kTitle) {
    // Leaving a running game ends it, auto mode with it.
    if (overStory) LeaveStoryForTitle();
    story.OpenedFrom = 0;
    SetAppMode(ModeTitle);
  } else if (exit == kBack) {
    if (overStory)
      ReturnToStory();
    else
      SetAppMode(ModeTitle);
  }
}

void DrawDisplayChoice(uint8_t fullScreen) {
  if (!FrameAt(ConfigScreen::kButtonSlot)) return;
  const ConfigLayout& layout = ConfigLayoutOf(TheScenarioValues().Id);
  for (int i : {0, 1})
    DrawCell(Back(), layout.ButtonRects[i], i == (fullScreen ? 1 : 0) ? ConfigLook::Selected : ConfigLook::Normal);
}

void RegisterConfigScreen(ModeTable& table) { table.RegisterScreen(ModeConfig, TheConfigScreen); }
