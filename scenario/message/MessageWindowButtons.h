#pragma once
// The eight buttons of the message window: 1 configuration, 2 load, 3 save, 4 the in-game
// menu (in the first program's scene replay, the question whether to end it), 5 the log
// review, 6 always disabled, 7 skip mode and 8 auto mode. Their cells lie in the parts
// picture in rows: normal, hover, pressed (or switched on), disabled.
#include <cstdint>

class ImageHandle;
class Scenario;

enum WindowButtonNumber : uint8_t {
  kConfigButton = 1,
  kLoadButton = 2,
  kSaveButton = 3,
  kMenuButton = 4,
  kLogButton = 5,
  kRestingButton = 6,  // never enabled
  kSkipButton = 7,
  kAutoButton = 8,
};

// Every button drawn over the window picture as the window opens: 6 disabled, 7 and 8
// pressed while their mode is on, and in the first program's scene replay the load and
// save buttons disabled.
void DrawOpeningButtons(const Scenario& s);
// Every button in its normal look and the sixth disabled, into a picture: the window of
// a restored game.
void DrawRestingButtons(ImageHandle* target, const Scenario& s);

// The enabled button under the pointer, 1 to 8, or 0. Outside the choices no button
// works while auto or skip mode runs.
uint8_t HitWindowButton(const Scenario& s);
// Button hot in its hover look and button old in its normal look (0: none).
void DrawButtonHover(const Scenario& s, uint8_t hot, uint8_t old);
// Button n taken off, leaving the window picture.
void ClearButton(const Scenario& s, uint8_t n);
// Acts on a click on button hot; false when hot is 0 or there is no click. A button
// whose screen the program does not have yet uses up the click and does nothing.
bool ClickWindowButton(Scenario& s, uint8_t hot);
// A click on a button that is not enabled (while no auto or skip mode runs) is used up
// and does nothing; true when it was.
bool UseClickOnRestingButton(const Scenario& s);

// Every frame before the frame is shown: a click that no step used ends skip mode, then
// auto mode, and in the message window puts its button back to normal.
void CancelAutoSkip(Scenario& s);
