#pragma once
// The caution notice, the first mode of both programs: fades in, holds up to 8 s, fades
// to black and hands over to the logo.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "screens/ScreenBase.h"

class CautionScreen : public ScreenBase {
 public:
  static constexpr const char* kPicture = "caution.bmp";  // in the system folder
  static constexpr uint32_t kFadeMs = 2000;
  static constexpr uint32_t kHoldMs = 8000;
  static constexpr int kEffect = 39;

  CautionScreen() = default;
  void Tick(WindowHandle window);

  void Init();
  void FadeIn();
  void Hold();
  void FadeOut();
  void Finish();
};

extern std::unique_ptr<CautionScreen> TheCautionScreen;
