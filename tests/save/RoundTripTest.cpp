// A game saved at a message or at a choice and loaded again, in both programs, from
// the title of another run of the program: the same screen, music, history, variables
// and route state, and the story goes on with the same next command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/image/PictureSlots.h"
#include "platform/Keys.h"
#include "scenario/Scenario.h"
#include "screens/LoadScreen.h"
#include "screens/SaveScreen.h"
#include "tests/save/SaveWorld.h"
#include "tests/support/TempGameFolder.h"

namespace save_test {
namespace {

// Inside the first option's hit area in both programs; elsewhere a click on a message.
constexpr int kFirstOption = 170;

struct Snapshot {
  std::vector<uint32_t> pixels;
  std::string music;
  std::vector<char> history;
  int32_t historyCount = 0;
  std::vector<int32_t> vars;
  std::vector<uint8_t> route;
  uint8_t mark = 0;
  uint32_t next = 0;
};

// What the player sees (less the click icon, which animates on its own) and what the
// game holds.
Snapshot Take(const Rect& skip) {
  Snapshot s;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) s.pixels.push_back(PtInRect(skip, x, y) ? 0 : *BackBuffer->GetSurface()->PixelAt(x, y));
  s.music = TheApp->BgmName;
  // The entries the history counts.
  s.historyCount = TheApp->BacklogCount;
  for (int column = 0; column < 3; ++column)
    for (int e = 0; e < s.historyCount; ++e)
      s.history.insert(s.history.end(), std::begin(TheApp->Backlog[column][e]), std::end(TheApp->Backlog[column][e]));
  s.vars.assign(std::begin(TheScenario->ScriptVars), std::end(TheScenario->ScriptVars));
  s.route.assign(std::begin(TheScenario->RoutePoints), std::end(TheScenario->RoutePoints));
  s.mark = TheScenario->RouteMark;
  s.next = uint32_t(TheScenario->ProgramCounter - TheScenario->ScriptBase);
  return s;
}

Rect IconRect() { return Rect{TheScenario->PenX + 4, TheScenario->PenY, TheScenario->PenX + 29, TheScenario->PenY + 25}; }

void ExpectSame(const Snapshot& a, const Snapshot& b) {
  size_t differ = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) differ += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF);
  EXPECT_EQ(differ, 0u) << "pixels that differ";
  EXPECT_EQ(a.music, b.music);
  EXPECT_EQ(a.historyCount, b.historyCount);
  EXPECT_TRUE(a.history == b.history);
  EXPECT_EQ(a.vars, b.vars);
  EXPECT_EQ(a.route, b.route);
  EXPECT_EQ(a.mark, b.mark);
  EXPECT_EQ(a.next, b.next);
}

TEST(RoundTrip, AGameSavedAtAMessageOrAChoiceComesBackAsItWas) {
  for (Program program : {Program::First, Program::Second})
    for (bool atChoice : {false, true}) {
      SCOPED_TRACE(std::string(program == Program::First ? "first" : "second") + (atChoice ? " choice" : " message"));
      testing_support::TempGameFolder game("ostrel-save");
      WorldOptions o;
      o.Game = program;
      o.Folder = game.Path();
      o.Scripts = {{"start.s", SavingStory(program)}};
      Snapshot saved;
      std::string nextMessage;
      {
        SaveWorld w(o);
        ASSERT_TRUE(atChoice ? w.PlayToChoice() : w.PlayToFirstMessage());
        w.MoveMouse(10, 10);
        w.Session().Tick(3);
        saved = Take(atChoice ? Rect{} : IconRect());
        ASSERT_TRUE(w.OpenFromWindow(ModeSave));
        w.ClickRow(3);
        w.Session().Tick(1);
        w.ClickYes();
        w.Session().Tick(1);
        ASSERT_TRUE(std::filesystem::exists(w.SlotFile(2)));
        // The game goes on: the next message, or the choice taken.
        w.RightClick();
        ASSERT_TRUE(w.UntilMode(atChoice ? ModeChoice : ModeMessage));
        w.MoveMouse(10, 10);
        w.Session().Tick(3);
        w.Click(400, kFirstOption);
        ASSERT_TRUE(w.UntilMessageWaits());
        nextMessage = *TheScenario->MessageText;
      }
      o.Again = true;
      SaveWorld w(o);
      ASSERT_TRUE(w.OpenLoadFromTitle());
      w.ClickRow(3);
      w.Session().Tick(1);
      w.ClickYes();
      ASSERT_TRUE(atChoice ? w.UntilChoiceWaits() : w.UntilMessageWaits());
      w.MoveMouse(10, 10);
      w.Session().Tick(3);
      ExpectSame(saved, Take(atChoice ? Rect{} : IconRect()));
      EXPECT_EQ(w.Session().Boxes().size(), 0u);
      w.Click(400, kFirstOption);
      ASSERT_TRUE(w.UntilMessageWaits());
      EXPECT_EQ(*TheScenario->MessageText, nextMessage);
    }
}

}  // namespace
}  // namespace save_test
