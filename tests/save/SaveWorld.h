#pragma once
// A program started headless over a game folder made for the save and load tests: the
// message window's, the slot pages', the box's and the day sheet's pictures, each in a
// colour of its own (cell by cell where a picture has cells), a stage background and a
// character, the clicks and a piece of music, the configuration file the player left,
// and the test's scripts. Glyphs come from a face that draws every character as a box
// of its cell, except the characters of the slot line: each of those is a column one
// pixel wide whose height tells which character it is. The player's input goes in
// through the window's events.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Program.h"
#include "scenario/Scenario.h"
#include "tests/support/Session.h"
#include "tools/script/ScriptWriter.h"

namespace save_test {

// Colours of the fixture's pictures (the window's are testing_support's).
inline constexpr uint32_t kBoxColour = 0x702040;
inline constexpr uint32_t kStageColour = 0x305020;
inline constexpr uint32_t kCharacterColour = 0x8090A0;
inline constexpr uint32_t kInk = 0xFEFEFE;  // a full box of the white ink
// Page p (0 to 5) of the load or save screen in its normal or hover look.
inline uint32_t PageColour(bool save, int page, bool hover) {
  return 0x400000u + (save ? 0x8000u : 0u) + 0x100u * uint32_t(page) + (hover ? 0x40u : 0u);
}
// The box's buttons: Yes or No, normal or hover.
inline uint32_t BoxButtonColour(bool yes, bool hover) { return 0x104000u + (yes ? 0x10u : 0x20u) + (hover ? 1u : 0u); }
// The day sheet's cell of day d.
inline uint32_t DayColour(int d) { return 0x00A000u + uint32_t(d); }
// The slot line's colour 0x00277C as a glyph of full coverage leaves it.
inline constexpr uint32_t kSlotLineInk = 0x00267B;

// The slot line's characters as the face draws them: a column whose height in pixels
// is the character's number here (digits 0 to 9 are 1 to 10).
int MarkHeightOf(uint16_t code);
inline constexpr uint16_t FullWidthDigit(int d) { return uint16_t(0x824F + d); }

struct WorldOptions {
  Program Game = Program::First;
  // Bytes of the configuration file changed from the defaults a first start writes.
  std::vector<std::pair<size_t, uint8_t>> Config;
  // Script files of the script folder, by name.
  std::vector<std::pair<std::string, ScriptWriter>> Scripts;
  // Anything else the test puts into the game folder (real paths).
  std::function<void(const std::filesystem::path&)> Files;
  // A game folder to run in, kept when the session ends; with Again the session runs in
  // it as it is (a second run of the program over the first one's saves).
  std::filesystem::path Folder;
  bool Again = false;
};

// Offsets of the configuration file.
inline constexpr size_t kEffectSkipAt = 18, kSeOffAt = 20, kLastSavePageAt = 24, kLastLoadPageAt = 25;

class SaveWorld {
 public:
  explicit SaveWorld(WorldOptions options);
  ~SaveWorld();

  testing_support::Session& Session() { return *session_; }
  Program Game() const { return game_; }
  const std::filesystem::path& Folder() const { return session_->Folder(); }

  // The story starts as a new game does: the script loaded, the script mode stored.
  void StartStory(const char* script = "start.s");
  // Frames until the message window waits, or the choice's options wait, for the player.
  bool UntilMessageWaits(int maxFrames = 2000);
  bool UntilChoiceWaits(int maxFrames = 2000);
  bool UntilMode(uint8_t mode, int maxFrames = 2000);
  // The saving story played from its start to its first message, or on to its choice.
  bool PlayToFirstMessage();
  bool PlayToChoice();
  // Frames until the screen of the mode is in the state.
  bool UntilScreenState(uint8_t mode, uint8_t state, int maxFrames = 2000);

  // The left button goes down at (x, y) and a frame sees it; the release comes with the
  // next frame.
  void Click(int x, int y);
  void RightClick(int x = 400, int y = 300);
  // A key pressed, a frame run, the key let go (seen by the next frame).
  void Key(uint32_t key);
  void MoveMouse(int x, int y) { session_->MoveMouse(x, y); }
  // Window button n (1 to 8) clicked as a player does: the pointer onto it, a frame for
  // its hover look, the click.
  void ClickWindowButton(int n);
  // The load or save screen opened by its window button, or the load screen by the
  // title's item, held through its fade-in with Ctrl: true once it takes input.
  bool OpenFromWindow(uint8_t mode);
  bool OpenLoadFromTitle();
  // Row r of the slot page, the box's buttons, side button k.
  void ClickRow(int r);
  void ClickYes();
  void ClickNo();
  void ClickSide(int k);

  // Pixels of the back buffer (0x00RRGGBB).
  uint32_t Pixel(int x, int y) const { return session_->BackBufferPixel(x, y) & 0xFFFFFF; }
  // The height of the slot line's mark at x of row r, 0 without one.
  int MarkAt(int x, int row) const;

  // The slot's file in the save folder, and whether it is there.
  std::filesystem::path SlotFile(int slot) const;
  // The boxes shown so far with this text.
  int BoxesSaying(const char* utf8) const;

 private:
  Program game_;
  std::unique_ptr<testing_support::Session> session_;
};

// The boxes of the two screens.
inline constexpr const char* kDamagedText = "セーブデータが壊れています";
inline constexpr const char* kSaveFailedText = "セーブできませんでした";

// Shift-JIS from UTF-8 source text.
std::string Sjis(const char* utf8);

// The story most tests save and load: a background with a character shown by a
// transition, its music and looping effect, variables and a
// mark, a speaker, a message with letters, a height code, a ruby (which brings the
// height back for the next message) and a special glyph, a second message with letters
// and a speaker of its own, then a choice of two, each leading to a last message. `choiceList` gets the offset of the
// record that starts the choice list.
ScriptWriter SavingStory(Program program, uint32_t* choiceList = nullptr);

// The slot file a player's save makes at the story's first message (the save screen
// opened over it, row 1 of the first page, Yes), made once per program and test run.
const std::vector<uint8_t>& SavedGameFile(Program program);
// The file of slot n of the program below a game folder.
std::filesystem::path SlotFileIn(const std::filesystem::path& game, Program program, int slot);

// A record's field bytes, little-endian, for tables of offsets.
std::vector<uint8_t> Le(uint64_t value, size_t bytes);
std::vector<uint8_t> Text(const std::string& s, size_t field);

}  // namespace save_test
