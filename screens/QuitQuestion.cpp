/*
 * Asks the quit question in a box with Shift-JIS texts; AskQuit also destroys the window on OK.
 */
#include "screens/QuitQuestion.h"

#include "engine/core/MainWindow.h"
#include "platform/Text.h"
#include "scenario/ScenarioValues.h"

bool ConfirmQuit(WindowHandle window) {
  // Converted once, on the first call; the caption is built anew for each box.
  static const std::string question = platform::Utf8ToSjis("終了します、よろしいですか？");
  const std::string caption = platform::Utf8ToSjis(TheScenarioValues().GameTitle);
  return MessageBox(window, question, caption, platform::BoxButtons::OkCancel, platform::BoxIcon::Question) ==
         platform::BoxResult::Ok;
}

bool AskQuit(WindowHandle window) {
  if (!ConfirmQuit(window)) return false;
  DestroyWindow(window);
  return true;
}
