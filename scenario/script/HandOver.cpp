/*
 * Tests in two steps whether a mode can take over: the mode table first, then the story state that
 * the mode reads.
 */
#include "scenario/script/HandOver.h"

#include "engine/core/App.h"
#include "scenario/Scenario.h"

namespace {

bool StateReady(const Scenario& s, uint8_t mode) {
  switch (mode) {
    case ModeMessage:
    case ModeVoiceStart:
      return s.MessageText.has_value();
    case ModeChoice:
      return s.ChoiceCount > 0;
    case ModeLogReview:
      return TheApp->BacklogCount >= 2;
    default:
      return true;
  }
}

}  // namespace

bool HandOverAccepted(const Scenario& story, uint8_t mode) {
  // Accepted before the table is asked, so going on with the script needs neither a screen nor a
  // story step.
  if (mode == ModeScript) return true;
  const ModeTable& modes = TheApp->Modes;
  if (!modes.HasScreen(mode) && !modes.HasStory(mode)) return false;
  return StateReady(story, mode);
}
