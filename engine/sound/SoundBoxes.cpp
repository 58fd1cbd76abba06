/*
 * Builds the sound layer's error texts in Shift-JIS and shows them in a box with an OK button.
 */
#include "engine/sound/SoundBoxes.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"

std::string DeviceFailedText() { return platform::Utf8ToSjis("DirectSound初期化失敗"); }
std::string DeviceFailedCaption() { return "error"; }

// Built as strings: a path of any length fits.
std::string CannotOpenText(const std::string& pathSjis) {
  // The path is already Shift-JIS, so only the literal is converted; running the joined text
  // through the conversion would treat the path as UTF-8.
  return "\"" + pathSjis + "\"" + platform::Utf8ToSjis("が開けない");
}
std::string NoSoundBufferText(const std::string& pathSjis) {
  return "\"" + pathSjis + "\"" + platform::Utf8ToSjis("のSoundBufferを作れなかった");
}
std::string OggOpenCaption() { return "Error:OggOpen"; }

void ShowSoundBox(const std::string& textSjis, const std::string& captionSjis) {
  platform::ShowMessageBox(textSjis, captionSjis, platform::BoxButtons::Ok);
}
