/*
 * Checks how a name given to MemoryFile::Load becomes bytes, and what the object then answers
 * about them. Each test holds a TempGame, fills it with loose files or archives and loads by name;
 * the folder must exist first, because names are resolved against the current directory it sets.
 * Archives are built in memory, so a test can change single bytes before writing them. The tests
 * of lookup and paths mostly go through Loaded, which folds contents and failure codes into one
 * string, while the others keep the MemoryFile and look at its data, size, name and position.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/files/LittleEndian.h"
#include "engine/files/MemoryFile.h"
#include "engine/files/PackFlags.h"
#include "platform/Text.h"
#include "tests/files/TempGame.h"
#include "tools/pack/PackWriter.h"

namespace {

// Returns the contents, or on failure the code in angle brackets, so one EXPECT_EQ covers both:
// code 1 reads as "<1>". The code is stored before the failure return, so the caller gets it
// either way.
std::string Loaded(const std::string& name, int* code = nullptr) {
  MemoryFile file;
  int r = file.Load(name);
  if (code) *code = r;
  if (r != kLoadOk) return "<" + std::to_string(r) + ">";
  return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

// Gives every entry the same flags. A refused Add is recorded with EXPECT_TRUE because the ASSERT
// forms contain a plain return, which does not compile in a function that returns a value.
std::vector<uint8_t> Archive(std::initializer_list<std::pair<std::string, std::string>> entries, uint32_t flags = 0) {
  PackWriter writer;
  for (const auto& [name, text] : entries) EXPECT_TRUE(writer.Add(name, Bytes(text), flags));
  return writer.Build();
}

TEST(ArchiveLookup, LooseFileBeatsPackedEntry) {
  TempGame game;
  game.Write("system/a.txt", "loose");
  game.Write("SYSTEM.dat", Archive({{"A.TXT", "packed"}}));
  EXPECT_EQ(Loaded("system\\a.txt"), "loose");
  EXPECT_EQ(Loaded("SYSTEM\\A.TXT"), "loose");
}

TEST(ArchiveLookup, NearestArchiveFirstThenParents) {
  TempGame game;
  // For data\system\caution.bmp the walk asks data/SYSTEM.dat for CAUTION.BMP, then data.dat for
  // SYSTEM\CAUTION.BMP: each step up moves one folder from the archive's path into the entry name.
  // ONLYFAR.BMP is not in the near archive, so finding it shows that a miss goes on to the parent.
  game.Write("data/SYSTEM.dat", Archive({{"CAUTION.BMP", "near"}}));
  game.Write("data.dat", Archive({{"SYSTEM\\CAUTION.BMP", "far"}, {"SYSTEM\\ONLYFAR.BMP", "far only"}}));
  EXPECT_EQ(Loaded("data\\system\\caution.bmp"), "near");
  EXPECT_EQ(Loaded("data/system/onlyfar.bmp"), "far only");
  int code = 0;
  EXPECT_EQ(Loaded("data\\system\\none.bmp", &code), "<1>");
}

TEST(ArchiveLookup, LowerCaseEntryNamesMatch) {
  TempGame game;
  game.Write("system.dat", Archive({{"caution.bmp", "found"}}));
  EXPECT_EQ(Loaded("system\\Caution.BMP"), "found");
}

TEST(ArchiveLookup, EmptyAndNegativeCountsArePassedOver) {
  for (int32_t count : {0, -1, INT32_MIN}) {
    TempGame game;
    std::vector<uint8_t> near = Archive({{"X.TXT", "near"}});
    // Offset 12 holds the entry count. The record of X.TXT stays in place behind it, so a reader
    // that took -1 as a large unsigned number would answer "near".
    StoreLittleEndian32(near.data() + 12, static_cast<uint32_t>(count));
    game.Write("data/sub.dat", near);
    game.Write("data.dat", Archive({{"SUB\\X.TXT", "far"}}));
    EXPECT_EQ(Loaded("data\\sub\\x.txt"), "far") << count;
  }
}

// A count beyond what the file can hold is cut to the records it has room for: every
// entry is still found and a missing name goes on to the next archive.
TEST(ArchiveLookup, CountBeyondTheFileIsCutToItsRoom) {
  TempGame game;
  // The archive has three records, so 4 is the smallest count that is too high. 0x7FFFFFFF times
  // the size of a record does not fit in 32 bits, so the cut can't rest on a product of that
  // width.
  for (uint32_t count : {0x7FFFFFFFu, 4u, 1000u}) {
    std::vector<uint8_t> near = Archive({{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.TXT", "c"}});
    StoreLittleEndian32(near.data() + 12, count);
    game.Write("data/sub.dat", near);
    game.Write("data.dat", Archive({{"SUB\\D.TXT", "far"}}));
    EXPECT_EQ(Loaded("data\\sub\\a.txt"), "a") << count;
    EXPECT_EQ(Loaded("data\\sub\\c.txt"), "c") << count;
    EXPECT_EQ(Loaded("data\\sub\\d.txt"), "far") << count;
  }
}

// The directory is read in blocks; entries on either side of a block's end are found.
TEST(ArchiveLookup, LargeDirectoriesFindEveryEntry) {
  TempGame game;
  PackWriter writer;
  char name[16];
  for (int i = 0; i < 70000; ++i) {
    std::snprintf(name, sizeof name, "F%05d.TXT", i);
    ASSERT_TRUE(writer.Add(name, Bytes(std::to_string(i))));
  }
  game.Write("big.dat", writer.Build());
  // The first and last entries, and the pairs on either side of 32768 and 65536. Each text is the
  // entry's own number, so a hit on a neighbour shows.
  for (int i : {0, 32767, 32768, 65535, 65536, 69999}) {
    std::snprintf(name, sizeof name, "big\\f%05d.txt", i);
    EXPECT_EQ(Loaded(name), std::to_string(i));
  }
  EXPECT_EQ(Loaded("big\\f70000.txt"), "<1>");
}

TEST(ArchiveLookup, WrongMagicIsSearchedOnlyAfterAGoodArchive) {
  TempGame game;
  game.Write("a/b.dat", Archive({{"OTHER.TXT", "-"}}));  // good magic, no such entry
  std::vector<uint8_t> bad = Archive({{"B\\X.TXT", "behind wrong magic"}});
  // The walk for a\b\x.txt reads a/b.dat first, which has good magic but no X.TXT, then goes up to
  // a.dat and searches it for B\X.TXT in spite of the changed byte.
  bad[0] = 'Q';
  game.Write("a.dat", bad);
  EXPECT_EQ(Loaded("a\\b\\x.txt"), "behind wrong magic");

  // Without a good archive earlier in the walk the wrong magic is passed over.
  std::vector<uint8_t> alone = Archive({{"X.TXT", "hidden"}});
  alone[7] = '!';
  game.Write("c.dat", alone);
  int code = 0;
  Loaded("c\\x.txt", &code);
  EXPECT_EQ(code, kLoadNotFound);
}

TEST(ArchiveLookup, FoldersAreNeverFilesAndNothingOutsideTheGameIsRead) {
  TempGame game;
  std::filesystem::create_directories(game.Path() / "system" / "x.bmp");
  game.Write("system.dat", Archive({{"X.BMP", "packed"}}));
  EXPECT_EQ(Loaded("system\\x.bmp"), "packed");

  TempGame::WriteAt(game.Outside() / "secret.txt", Bytes("outside"));
  // Bears the game folder's own name, so a walk that went one parent too far would ask it for
  // SECRET.TXT.
  TempGame::WriteAt(game.Outside() / "game.dat", Archive({{"SECRET.TXT", "outside archive"}}));
  int code = 0;
  Loaded("..\\secret.txt", &code);
  EXPECT_EQ(code, kLoadNotFound);
  Loaded("secret.txt", &code);  // would be found only in the archive beside the game folder
  EXPECT_EQ(code, kLoadNotFound);
  Loaded("C:\\secret.txt", &code);
  EXPECT_EQ(code, kLoadNotFound);
  Loaded("system", &code);
  EXPECT_EQ(code, kLoadNotFound);
}

TEST(ArchiveLookup, EntryNamesStopAtTheirField) {
  TempGame game;
  PackWriter writer;
  const std::string full32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // no terminator
  // This name fills all 32 bytes of its field, so the comparison has to end by length. The next
  // two end in 0x95, the first half of a double-byte character; at the end of the field, reading a
  // second half would step into the bytes behind the name.
  writer.AddRaw(full32, Bytes("thirty-two"), 0, 10);
  writer.AddRaw("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\x95", Bytes("lead"), 0, 4);  // lone lead byte last
  writer.AddRaw("END\x95", Bytes("short lead"), 0, 10);
  ASSERT_TRUE(writer.Add("OK.TXT", Bytes("ok")));
  game.Write("d.dat", writer.Build());
  EXPECT_EQ(Loaded("d\\" + full32), "thirty-two");
  EXPECT_EQ(Loaded("d\\ok.txt"), "ok");
}

TEST(MemoryFileLoad, ResultCodes) {
  TempGame game;
  PackWriter writer;
  writer.AddRaw("HUGE.BIN", Bytes("x"), 0, 0xFFFFFFFFu);
  writer.AddRaw("LARGE.BIN", Bytes("x"), 0, kMaxDataSize + 1);
  writer.AddRaw("DAMAGED.BIN", {0, 0, 0, 9, 1, 2, 3}, kPackBwt, 3);      // index past the block
  writer.AddRaw("GREEDY.BIN", {0xFF, 0xFF, 0xFF, 0xFF, 0}, kPackLzss, 9);  // 4 GiB announced
  writer.AddRaw("TRUNCATED.BIN", Bytes("abc"), 0, 100, 100);               // stored past the end
  game.Write("p.dat", writer.Build());
  struct Case {
    std::string name;
    int code;
  } cases[] = {
      {"", kLoadEmptyName},
      {"p\\missing.bin", kLoadNotFound},
      {"p\\huge.bin", kLoadBadSize},
      {"p\\large.bin", kLoadBadSize},
      {"p\\damaged.bin", kLoadReadFailed},
      {"p\\greedy.bin", kLoadReadFailed},
      {"p\\truncated.bin", kLoadReadFailed},
  };
  for (const Case& c : cases) {
    MemoryFile file;
    EXPECT_EQ(file.Load(c.name), c.code) << c.name;
    EXPECT_EQ(file.GetData(), nullptr) << c.name;
    EXPECT_EQ(file.GetSize(), 0u) << c.name;
  }
}

TEST(MemoryFileLoad, StoredEntriesAreZeroTerminated) {
  TempGame game;
  PackWriter writer;
  ASSERT_TRUE(writer.Add("PLAIN.TXT", Bytes("plain")));
  ASSERT_TRUE(writer.Add("HIGH.TXT", Bytes("high bit"), 0x1000000));    // above the low 24 bits
  ASSERT_TRUE(writer.Add("OTHER.TXT", Bytes("other bits"), 0x800000));  // none of the five stages
  // Ten bytes are stored but four count, so the byte at index 4 must read as zero and not as the
  // '4' in the archive.
  writer.AddRaw("LONG.TXT", Bytes("0123456789"), 0, 4);                  // stored above unpacked + 1
  writer.AddRaw("SHORT.TXT", Bytes("ab"), 0, 5);                         // the rest reads zero
  game.Write("t.dat", writer.Build());
  game.Write("loose.txt", "loose");
  struct Case {
    std::string name, data;
  } cases[] = {
      {"t\\plain.txt", "plain"},
      {"t\\high.txt", "high bit"},
      {"t\\other.txt", "other bits"},
      {"t\\long.txt", "0123"},
      {"t\\short.txt", std::string("ab\0\0\0", 5)},
      {"loose.txt", "loose"},
  };
  for (const Case& c : cases) {
    MemoryFile file;
    ASSERT_EQ(file.Load(c.name), kLoadOk) << c.name;
    ASSERT_EQ(file.GetSize(), c.data.size()) << c.name;
    EXPECT_EQ(std::memcmp(file.GetData(), c.data.data(), c.data.size()), 0) << c.name;
    EXPECT_EQ(file.GetData()[file.GetSize()], 0) << c.name;
    EXPECT_EQ(file.GetName(), c.name);
  }
}

TEST(MemoryFileLoad, StagedEntryThroughTheArchive) {
  TempGame game;
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i % 37) + "\r\n";
  game.Write("script.dat", Archive({{"S01.TXT", text}}, kPackScrambled | kPackLzss | kPackBwt | kPackRange));
  MemoryFile file;
  ASSERT_EQ(file.Load("script\\s01.txt"), kLoadOk);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize()), text);
  EXPECT_EQ(file.GetData()[file.GetSize()], 0);
  EXPECT_EQ(file.GetFileName(), "s01.txt");
  EXPECT_EQ(file.GetExtension(), "txt");
}

TEST(MemoryFile, ReadSeekAndClose) {
  TempGame game;
  game.Write("ten.bin", "0123456789");
  MemoryFile file;
  ASSERT_EQ(file.Load("ten.bin"), kLoadOk);
  char buffer[16] = {};
  uint32_t got = 99;
  EXPECT_FALSE(file.Read(nullptr, 4, &got));
  EXPECT_TRUE(file.Read(buffer, 4, &got));
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");

  // Each step starts where the last one ended. Origin 0 counts from the start and stops at the
  // size, so 20 gives 10, and a negative offset also ends at 10. Origin 1 counts from the current
  // position and ignores a step below 0: from 6, -7 stays at 6. Origin 2 goes by the current
  // position too, not by the end: -2 from 5 gives 3. The unknown origin 7 changes nothing.
  struct Step {
    int32_t offset;
    uint32_t origin, position;
  } steps[] = {
      {3, 0, 3},  {0, 0, 0},   {20, 0, 10}, {-1, 0, 10}, {-4, 1, 6}, {-7, 1, 6}, {2, 1, 8},
      {9, 1, 10}, {-10, 2, 0}, {-1, 2, 0},  {5, 2, 0},   {5, 0, 5},  {-2, 2, 3}, {1, 7, 3},
  };
  for (const Step& s : steps) EXPECT_EQ(file.Seek(s.offset, s.origin), s.position) << s.offset << "/" << s.origin;
  EXPECT_TRUE(file.Read(buffer, 16, &got));
  EXPECT_EQ(got, 7u);
  EXPECT_EQ(std::string(buffer, 7), "3456789");

  // Leaves the position at 5 before the block is freed. If Close kept it, size minus position
  // would be 0 - 5, which wraps to a huge unsigned count in the next Read.
  file.Seek(5, 0);
  file.Close();
  EXPECT_EQ(file.GetData(), nullptr);
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(file.GetName(), "");
  EXPECT_TRUE(file.Read(buffer, 4, &got));  // nothing is copied from the freed block
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(file.Seek(3, 0), 0u);
}

TEST(MemoryFile, LoadReplacesWhatWasLoaded) {
  TempGame game;
  game.Write("a.txt", "first");
  MemoryFile file;
  ASSERT_EQ(file.Load("a.txt"), kLoadOk);
  EXPECT_EQ(file.Load("b.txt"), kLoadNotFound);
  EXPECT_EQ(file.GetData(), nullptr);
  EXPECT_EQ(file.GetName(), "b.txt");
}

}  // namespace

namespace {

TEST(GameFolderPaths, ShiftJisNamesAnyCaseAndSlashes) {
  TempGame game;
  // 0x95 0x5C ("表") ends in the backslash code and must not split the name.
  const std::string table = platform::Utf8ToSjis("表");
  ASSERT_EQ(table, "\x95\x5C");
  game.Write("画像/表.txt", "sjis loose");
  game.Write("Mixed/Case/File.TXT", "any case");
  // The entry name holds the byte 0x5C three times, and just the middle one separates folder from
  // file. Entries and names given to Load are Shift-JIS bytes, while the loose files above are
  // written under UTF-8 names.
  game.Write("pack.dat", Archive({{table + "\\" + table + ".bmp", "sjis packed"}}));
  EXPECT_EQ(Loaded(platform::Utf8ToSjis("画像\\表.txt")), "sjis loose");
  EXPECT_EQ(Loaded("mixed/CASE\\file.txt"), "any case");
  EXPECT_EQ(Loaded(platform::CurrentDirectory() + "\\MIXED\\CASE\\FILE.TXT"), "any case");
  EXPECT_EQ(Loaded("pack\\" + table + "\\" + table + ".BMP"), "sjis packed");
  int code = 0;
  // Two ".." lead from mixed\case to the game folder, the third leaves it, and the rest comes back
  // in. The path ends at an existing file and is still refused.
  Loaded("mixed\\case\\..\\..\\..\\game\\mixed\\case\\file.txt", &code);  // leaves the folder on the way
  EXPECT_EQ(code, kLoadNotFound);
}

}  // namespace
