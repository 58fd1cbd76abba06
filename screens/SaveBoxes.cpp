/*
 * Both messages go through one helper, which converts the text and the game's title from UTF-8 to
 * Shift-JIS for a warning box.
 */
#include "screens/SaveBoxes.h"

#include <string>

#include "engine/core/MainWindow.h"
#include "platform/Text.h"
#include "scenario/ScenarioValues.h"

namespace {
void Show(WindowHandle window, const char* utf8) {
  MessageBox(window, platform::Utf8ToSjis(utf8), platform::Utf8ToSjis(TheScenarioValues().GameTitle),
             platform::BoxButtons::Ok, platform::BoxIcon::Warning);
}
}  // namespace

void ShowDamagedSave(WindowHandle window) { Show(window, "セーブデータが壊れています"); }
void ShowSaveFailed(WindowHandle window) { Show(window, "セーブできませんでした"); }
