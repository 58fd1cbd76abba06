/*
 * Turns a picture's place in the CG table into a flat flag index, and marks a picture seen by
 * searching the table for its name. Both functions take their limits from the same content shape.
 */
#include "scenario/stage/CgSeen.h"

#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "platform/Files.h"
#include "scenario/ScenarioValues.h"
#include "scenario/content/GameContent.h"

// With strides of, say, 100 and 10, group 2, row 3, variant 1 gives 2 * 100 + 3 * 10 + 1 = 231.
int CgSeenFlagIndex(int group, int row, int variant) {
  const ContentShape& shape = Need(TheGameContent, "TheGameContent").Shape();
  if (group < 0 || group >= shape.CgGroups || row < 0 || row >= shape.CgsPerGroup || variant < 0 ||
      variant >= shape.CgVariants)
    return -1;
  const ScenarioValues& values = TheScenarioValues();
  return group * values.CgSeenGroupStride + row * values.CgSeenRowStride + variant;
}

void MarkCgSeen(std::string_view name) {
  const GameContent& content = Need(TheGameContent, "TheGameContent");
  const ContentShape& shape = content.Shape();
  for (int g = 0; g < shape.CgGroups; ++g)
    for (int r = 0; r < shape.CgsPerGroup; ++r)
      for (int v = 0; v < shape.CgVariants; ++v) {
        const std::string& entry = content.CgNameTable(g, r, v);
        if (entry.empty() || !platform::EqualNoCase(entry, name)) continue;
        // The loops stay inside the shape's limits, so the index is not -1 when it is cast.
        Need(ConfigData, "ConfigData").SetCgSeenFlag(static_cast<uint32_t>(CgSeenFlagIndex(g, r, v)));
        return;
      }
}
