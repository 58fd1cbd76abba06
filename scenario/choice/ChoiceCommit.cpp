#include "scenario/choice/ChoiceCommit.h"

#include "engine/core/App.h"
#include "engine/core/ConfigData.h"
#include "engine/core/GlobalObject.h"
#include "scenario/Scenario.h"
#include "scenario/content/GameContent.h"
#include "scenario/history/BacklogEntries.h"

namespace {

static_assert(kRouteCount == kRouteCounters, "a row of points has one for each route counter");

constexpr std::string_view kOpen = "\x81\xA6\x81\x40";   // ※ and an ideographic space
constexpr std::string_view kClose = "\x81\x40\x81\xA6";  // an ideographic space and ※

}  // namespace

std::string ChoiceHistoryLine(std::string_view option) {
  std::string line(kOpen);
  line += option;
  line += kClose;
  return line;
}

void CommitChoice(Scenario& s, int k) {
  App& app = Need(TheApp, "TheApp");
  const int32_t e = MakeRoomInBacklog(app);
  SetBacklogEntry(app, e, ChoiceHistoryLine(s.ChoiceTexts[k - 1].value_or("")), {}, {});
  app.BacklogCount = e + 1;

  s.ProgramCounter = s.ScriptBase + s.ChoiceTargets[k - 1];

  // An id past the table would write into the flags saved behind these and read points
  // that are not there: the choice branches, nothing is recorded.
  if (s.ChoiceId < kChoiceListsWithPoints) {
    const int row = 3 * s.ChoiceId + k;
    Need(ConfigData, "ConfigData").ChoiceTakenFlags[row - 1] = 1;
    const ChoicePointRow& points = Need(TheGameContent, "TheGameContent").ChoicePointTable(row);
    for (int i = 0; i < kRouteCount; ++i) s.RoutePoints[i] = static_cast<uint8_t>(s.RoutePoints[i] + points[i]);
  }
}
