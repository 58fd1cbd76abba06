/*
 * Picks a voice's volume by the first prefix, in table order, that its name begins with, falling
 * back to the entry behind the prefixes' own.
 */
#include "scenario/sound/SpeakerVolume.h"

#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "scenario/ScenarioValues.h"

int32_t SpeakerVolume(std::string_view voice) {
  const ConfigBlock& config = Need(ConfigData, "ConfigData");
  const auto& prefixes = TheScenarioValues().SpeakerPrefixes;
  for (size_t j = 0; j < prefixes.size(); ++j) {
    const std::string& prefix = prefixes[j];
    // An empty prefix would match every voice.
    if (!prefix.empty() && voice.substr(0, prefix.size()) == prefix) return config.VoiceVolumes[j];
  }
  return config.VoiceVolumes[kSpeakerPrefixCount];
}
