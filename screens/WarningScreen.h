#pragma once
// The warning notice, entered only by a script's set-mode command: fades in, holds 5 s,
// fades to black and goes to the title. Clicks do not shorten it.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "screens/ScreenBase.h"

class WarningScreen : public ScreenBase {
 public:
  static constexpr const char* kPicture = "warning.bmp";  // in the system folder
  static constexpr uint32_t kFadeMs = 3000;
  static constexpr uint32_t kHoldMs = 5000;
  static constexpr int kFadeInEffect = 18;
  static constexpr int kFadeOutEffect = 17;

  WarningScreen() = default;
  void Tick(WindowHandle window);

  void Init();
  void FadeIn();
  void Hold();
  void FadeOut();
};

extern std::unique_ptr<WarningScreen> TheWarningScreen;
