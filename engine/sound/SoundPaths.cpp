/*
 * Builds a sound file's path by plain joining: no separator is added between folder and file part.
 */
#include "engine/sound/SoundPaths.h"

#include "engine/files/DataFolders.h"
#include "engine/files/PathHelpers.h"

std::string SoundPathOf(uint32_t kind, const std::string& name) {
  if (!TheDataFolders) return {};
  std::string folder;
  TheDataFolders->GetFolderPath(&folder, kind);
  if (folder.empty()) return {};
  return folder + FileNameOf(name);
}
