#pragma once
// The logo: fades in from the caution's black, holds 3 s, fades to white and goes to the
// title, which starts from the white screen.
#include <cstdint>
#include <memory>

#include "engine/core/WindowHandle.h"
#include "screens/ScreenBase.h"

class LogoScreen : public ScreenBase {
 public:
  static constexpr const char* kPicture = "logo_yoko.bmp";  // in the system folder
  static constexpr uint32_t kFadeMs = 2000;
  static constexpr uint32_t kHoldMs = 3000;
  static constexpr int kEffect = 39;

  LogoScreen();
  void Tick(WindowHandle window);

  void Init();
  void FadeIn();
  void Hold();
  void FadeOut();
  // The last state of the logo and of the warning: frees Frame 1 and goes to the title.
  static void Finish(uint8_t& state);
};

extern std::unique_ptr<LogoScreen> TheLogoScreen;
