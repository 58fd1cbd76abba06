/*
 * Runs the path functions on inputs with known results, among them Shift-JIS names whose second
 * byte looks like a backslash or a letter. Some functions depend on their argument alone; others
 * also go by a base folder that is shared state, or by the current directory. Tests that set the
 * base clear it again, with ClearBaseDir or through the TempGame they hold, so that no test
 * depends on the one before it.
 */
#include <gtest/gtest.h>

#include "engine/files/BaseDir.h"
#include "engine/files/DataFolders.h"
#include "engine/files/PathHelpers.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/files/TempGame.h"

namespace {

// 0x95 0x5C is one double-byte character whose second byte is the backslash code;
// 0x82 0x61 has a lower-case letter code as its second byte.
const std::string kTrail5C = "\x95\x5C";
const std::string kTrailA = "\x82\x61";

TEST(CutToParentDir, Table) {
  struct Case {
    std::string in, out;
    int result;
  } cases[] = {
      {"", "", 1},
      {"E:\\", "E:\\", 1},
      {"\\", "\\", 1},
      {"E:\\GAME\\FILE.BMP", "E:\\GAME\\", 0},
      {"E:\\GAME\\SUB\\", "E:\\GAME\\", 0},
      {"E:/GAME/SUB/", "E:/GAME/", 0},
      {"NAME", "NAME\\", 0},
      {"\\\\", "\\\\", 1},
      {"\\\\SERVER\\", "\\\\SERVER\\", 1},
      {"\\\\SERVER\\SHARE\\", "\\\\SERVER\\", 0},
      {"\\\\SERVER\\SHARE\\A.BMP", "\\\\SERVER\\SHARE\\", 0},
      {"E:\\" + kTrail5C, "E:\\", 0},
      {"E:\\A\\" + kTrail5C + "\\", "E:\\A\\", 0},
      {"E:\\" + kTrail5C + "\\", "E:\\", 0},
  };
  for (const Case& c : cases) {
    std::string path = c.in;
    EXPECT_EQ(CutToParentDir(path), c.result) << c.in;
    EXPECT_EQ(path, c.out) << c.in;
  }
}

// Results are upper case with backslashes. A single leading backslash still means the base and not
// the drive's root: \voice\a.ogg lands in E:\GAME\SE\VOICE. Names with a drive or a server ignore
// the base.
TEST(MakeFullPath, ResolvesAgainstTheBase) {
  SetBaseDir("E:\\GAME\\SE\\");
  struct Case {
    std::string in, out;
  } cases[] = {
      {"..\\x.bmp", "E:\\GAME\\X.BMP"},
      {"./a/b.ogg", "E:\\GAME\\SE\\A\\B.OGG"},
      {"../../top.txt", "E:\\TOP.TXT"},
      {"..\\", "E:\\GAME\\"},
      {".\\", "E:\\GAME\\SE\\"},
      {"\\voice\\a.ogg", "E:\\GAME\\SE\\VOICE\\A.OGG"},
      {"D:\\DATA\\a.bmp", "D:\\DATA\\A.BMP"},
      {"D:/data/a.bmp", "D:\\DATA\\A.BMP"},
      {"\\\\srv/share/x.ogg", "\\\\SRV\\SHARE\\X.OGG"},
      {kTrail5C + "a.bmp", "E:\\GAME\\SE\\" + kTrail5C + "A.BMP"},
      {"d\\" + kTrailA + ".bmp", "E:\\GAME\\SE\\D\\" + kTrailA + ".BMP"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeFullPath(c.in), c.out) << c.in;
  ClearBaseDir();
}

// 0x61, the second byte of kTrailA, is the code of 'a'; a loop over single bytes would turn it
// into 0x41 and so into another character. The 0x95 at the end has no partner, so pairing must
// stop at the string's end.
TEST(MakeUpper, LeavesDoubleByteCharactersAlone) {
  std::string s = "ab" + kTrailA + "c" + kTrail5C + "d\x95";  // ends in a lone lead byte
  MakeUpper(s);
  EXPECT_EQ(s, "AB" + kTrailA + "C" + kTrail5C + "D\x95");
}

// The last dot of the file name divides title and extension, so A.B.BMP gives A.B and BMP. A dot
// in a folder name doesn't count: E:\DIR.X\FILE has no extension.
TEST(FileNameParts, Table) {
  struct Case {
    std::string path, name, extension, title;
  } cases[] = {
      {"E:\\GAME\\A.B.BMP", "A.B.BMP", "BMP", "A.B"},
      {"dir/file.txt", "file.txt", "txt", "file"},
      {"NAME", "NAME", "", "NAME"},
      {"", "", "", ""},
      {"E:\\DIR.X\\FILE", "FILE", "", "FILE"},
      {"E:\\GAME\\", "", "", ""},
      {"E:\\" + kTrail5C + ".bmp", kTrail5C + ".bmp", "bmp", kTrail5C},
      {"E:\\A" + kTrail5C, "A" + kTrail5C, "", "A" + kTrail5C},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
    EXPECT_EQ(FileTitleOf(c.path), c.title) << c.path;
  }
}

TEST(BaseDir, SetAndDefault) {
  TempGame game;
  EXPECT_EQ(GetBaseDir(), platform::CurrentDirectory() + "\\");
  // A path between two quotes is taken as that of a program and loses its file name, while one
  // with just the opening quote is taken as a folder. A slash already at the end is kept as it is.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"E:\\GAME", "E:\\GAME\\"},
      {"E:/GAME/", "E:/GAME/"},
      {"\"E:\\GAME\\PROG.EXE\"", "E:\\GAME\\"},
      {"\"E:\\GAME", "E:\\GAME\\"},
  };
  for (const Case& c : cases) {
    SetBaseDir(c.in);
    EXPECT_EQ(GetBaseDir(), c.out) << c.in;
  }
}

TEST(DataFolders, FolderKindsOfBothPrograms) {
  TempGame game;
  const std::string cwd = platform::CurrentDirectory();
  const uint32_t kinds[] = {kFolderScripts, kFolderPictures, kFolderCharacters,
                            kFolderVoices,  kFolderMusic,    kFolderSoundEffects};
  const char* first[] = {"script\\", "bmp\\", "chara\\", "voice\\", "bgm\\", "se\\"};
  const char* second[] = {"script2\\", "bmp2\\", "chara2\\", "voice2\\", "bgm2\\", "se2\\"};
  for (int program = 0; program < 2; ++program) {
    DataFolders folders(program == 0 ? kFirstProgramFolders : kSecondProgramFolders);
    folders.ResolveAll();
    for (int i = 0; i < 6; ++i) {
      std::string out;
      folders.GetFolderPath(&out, kinds[i]);
      EXPECT_EQ(out, cwd + "\\" + (program == 0 ? first : second)[i]);
    }
    // Starts as "junk" to show that the string is emptied when there is no answer, as for two
    // kinds joined together or for 64.
    std::string out = "junk";
    folders.GetFolderPath(&out, kFolderMusic | kFolderVoices);
    EXPECT_EQ(out, "");
    folders.GetFolderPath(&out, 64);
    EXPECT_EQ(out, "");
  }
}

TEST(DataFolders, SetFolderPathAndTeardown) {
  TempGame game;
  {
    DataFolders folders(kSecondProgramFolders);
    folders.SetFolderPath(kFolderMusic, "\"E:\\GAME");
    folders.SetFolderPath(3, "E:\\NOWHERE");  // not a kind: nothing changes
    std::string out;
    folders.GetFolderPath(&out, kFolderMusic);
    EXPECT_EQ(out, "E:\\GAME\\bgm2\\");
  }
  // A new session starts unresolved and resolves on first use.
  DataFolders folders(kSecondProgramFolders);
  std::string out;
  folders.GetFolderPath(&out, kFolderMusic);
  EXPECT_EQ(out, platform::CurrentDirectory() + "\\bgm2\\");
}

// Folder names ending in a double-byte character whose second byte is 0x5C: none of them
// ends with a separator, so each gets one added, and one already there is kept.
TEST(EndsWithPathSeparator, TrailingBackslashCodeOfADoubleByteCharacter) {
  for (const char* utf8 : {"表", "ソ", "十", "能", "予"}) {
    const std::string c = platform::Utf8ToSjis(utf8);
    ASSERT_EQ(c.size(), 2u);
    ASSERT_EQ(c[1], '\\') << utf8;
    SCOPED_TRACE(utf8);
    EXPECT_FALSE(platform::EndsWithPathSeparator("E:\\" + c));
    EXPECT_TRUE(platform::EndsWithPathSeparator("E:\\" + c + "\\"));
    EXPECT_TRUE(platform::EndsWithPathSeparator("E:/" + c + "/"));

    SetBaseDir("E:\\GAME\\" + c);
    EXPECT_EQ(GetBaseDir(), "E:\\GAME\\" + c + "\\");
    SetBaseDir("E:\\GAME\\" + c + "\\");
    EXPECT_EQ(GetBaseDir(), "E:\\GAME\\" + c + "\\");
    ClearBaseDir();

    DataFolders folders;
    folders.SetFolderPath(kFolderMusic, "E:\\GAME\\" + c);
    std::string out;
    folders.GetFolderPath(&out, kFolderMusic);
    EXPECT_EQ(out, "E:\\GAME\\" + c + "\\bgm\\");

    // The folder itself is named by the character, so the current directory ends in the byte 0x5C
    // without ending in a separator; the script path below must still get one.
    testing_support::TempGameFolder game("ostrel-files", utf8);
    const std::string here = platform::CurrentDirectory();
    // Guards the next line: with a shorter string, size() - 2 would wrap and substr would throw.
    ASSERT_GE(here.size(), 2u);
    EXPECT_EQ(here.substr(here.size() - 2), c) << "the folder's last character stays whole";
    folders.ResolveAll();
    folders.GetFolderPath(&out, kFolderScripts);
    EXPECT_EQ(out, here + "\\script\\");
  }
}

}  // namespace
