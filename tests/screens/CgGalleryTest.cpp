// The CG gallery of both programs in a headless program: the thumbnails by the CG-seen
// flags, a CG's variants stepped through where seen, the first program's pages, groups
// without a second page, the view dragged with the mouse and its capture, and where the
// gallery returns. Every look and every picture has a colour of its own; the dragged CG
// gives each pixel the colour of its position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mouse.h"
#include "scenario/Scenario.h"
#include "screens/CgGalleryScreen.h"
#include "tests/screens/ExtrasFixture.h"

namespace {

using namespace extras_test;

uint32_t PageColour(int g, int p) { return 0x000040u + 0x000100u * uint32_t(2 * g + p); }
// Look 0 not seen, 1 seen, 2 under the pointer.
uint32_t ThumbColour(int g, int p, int slot, int look) {
  return 0x100000u + 0x400000u * uint32_t(look) + 0x001000u * uint32_t(2 * g + p) + 0x10u * uint32_t(slot) + 1;
}
uint32_t PageButtonColour(int g, int p, int look) { return 0xC00000u + 0x1000u * uint32_t(2 * g + p) + 0x40u + uint32_t(look); }
uint32_t BackColour(int look) { return 0xE0E000u + uint32_t(look); }
uint32_t CgColour(int i) { return 0x00A000u + 0x8u * uint32_t(i) + 7; }
// The dragged CG: 1600 x 1200, each pixel coloured by where it lies.
uint32_t Position(int32_t x, int32_t y) { return uint32_t(x & 0xFFF) | uint32_t(y & 0xFFF) << 12; }

// Where the thumbnails lie: 128 x 98 from their top-left corners.
Rect Thumb(int32_t left, int32_t top) { return At(left, top, 128, 98); }
Rect FourColumns(int s) { return Thumb(106 + 153 * (s % 4), 149 + 130 * (s / 4)); }
const Rect kPageButton{28, 534, 200, 570};
const Rect kBack{718, 538, 770, 562};
const Rect kFirstCharacters[6] = {{144, 148, 288, 292}, {328, 148, 472, 292}, {512, 148, 656, 292},
                                  {144, 324, 288, 468}, {328, 324, 472, 468}, {512, 324, 656, 468}};
constexpr int32_t kAwayX = 5, kAwayY = 590;  // a point on no thumbnail and no button

// Page sizes of the first program's groups.
const int kPageSizes[6][2] = {{12, 11}, {15, 10}, {9, 7}, {9, 7}, {11, 0}, {5, 0}};

std::vector<uint8_t> ThumbSheet(int g, int p, int slots) {
  std::vector<Fill> cells;
  for (int s = 0; s < slots; ++s)
    for (int look = 0; look < 3; ++look) cells.push_back({At(128 * s, 98 * look, 128, 98), ThumbColour(g, p, s, look)});
  return Picture(128 * 15, 294, 0x00FF00, cells);
}

std::vector<uint8_t> WideCg() {
  Canvas c(1600, 1200);
  for (int32_t y = 0; y < 1200; ++y)
    for (int32_t x = 0; x < 1600; ++x) c.Set(x, y, Position(x, y));
  return EncodeBmp(c.Pixels(), 24);
}

// The CGs by their names, each a colour of its own.
const char* const kCgNames[] = {"a0", "a1", "a2", "e0", "e1", "c0", "d0", "s0", "s1", "s2",
                                "s3", "s4", "s5", "s6", "t0", "t1", "t2", "t3"};
uint32_t ColourOf(const std::string& name) {
  for (size_t i = 0; i < std::size(kCgNames); ++i)
    if (name == kCgNames[i]) return CgColour(int(i));
  return 0;
}

Folder CgFiles(Program p) {
  Folder f;
  for (const char* name : kCgNames) f.files.push_back({PictureFolder(p) + name + ".bmp", Picture(800, 600, ColourOf(name))});
  f.files.push_back({SystemFolder(p) + "CgViewP.bmp", Picture(52, 48, BackColour(0), {{At(0, 24, 52, 24), BackColour(1)}})});
  return f;
}

// The first program: every group's pages named by the content; group 0 has a CG with
// three variants of which the story showed the first and the third, an unseen one, one
// with both its variants seen, and a seen one on its second page; groups 4 and 5 a seen
// CG each, group 5's the oversized one.
Folder FirstGallery() {
  Folder f = CgFiles(Program::First);
  std::string gallery = "[gallery]\n";
  for (int g = 0; g < 6; ++g)
    for (int p = 0; p < (kPageSizes[g][1] ? 2 : 1); ++p) {
      const std::string id = std::to_string(g) + std::to_string(p);
      std::vector<Fill> page{{kBack, BackColour(0)}};
      if (kPageSizes[g][1]) page.push_back({kPageButton, PageButtonColour(g, p, 0)});
      f.files.push_back({"system/pg" + id + ".bmp", Picture(800, 600, PageColour(g, p), page)});
      f.files.push_back({"system/th" + id + ".bmp", ThumbSheet(g, p, kPageSizes[g][p])});
      gallery += std::to_string(g) + " " + std::to_string(p) + " pg" + id + ".bmp th" + id + ".bmp";
      if (kPageSizes[g][1]) {
        f.files.push_back({"system/pb" + id + ".bmp", Picture(172, 72, PageButtonColour(g, p, 0),
                                                              {{At(0, 36, 172, 36), PageButtonColour(g, p, 1)}})});
        gallery += " pb" + id + ".bmp";
      }
      gallery += "\n";
    }
  f.files.push_back({"bmp/wide.bmp", WideCg()});
  f.content = gallery +
              "[cg]\n"
              "0 0 a0.bmp a1.bmp a2.bmp\n"
              "0 2 e0.bmp e1.bmp\n"
              "0 12 c0.bmp\n"
              "4 0 d0.bmp\n"
              "5 0 wide.bmp\n";
  // Flag 125 g + 5 c + v.
  f.seen = {0, 2, 10, 11, 60, 500, 625};
  return f;
}

int GalleryState() { return StateOf(ModeCgGallery); }

// The first program reaches a group through the character select, as the player does;
// the pointer then rests on nothing.
bool OpenGroup(Session& s, int group) {
  if (!ReachInput(s, ModeCgSelect)) return false;
  ClickOn(s, kFirstCharacters[group]);
  s.MoveMouse(kAwayX, kAwayY);
  return SkipToInput(s, ModeCgGallery);
}

// Clicks the thumbnail and runs until the CG shows.
bool OpenCg(Session& s, const Rect& thumb) {
  ClickOn(s, thumb);
  return s.TickUntil([] { return GalleryState() == CgGalleryScreen::kViewCg || GalleryState() == CgGalleryScreen::kScrollView; }, 200);
}

// A click in the viewer: the next seen variant, or back to the page.
void ClickViewer(Session& s) { ClickAt(s, 400, 300); }
bool BackOnThePage(Session& s) {
  return s.TickUntil([] { return GalleryState() == CgGalleryScreen::kInput; }, 200);
}

TEST(CgGallery, UnseenCgsNeitherHighlightNorOpenAndSeenOnesStepThroughTheirSeenVariants) {
  Session s(GameValuesOf(Program::First), Options(Program::First, FirstGallery()));
  ASSERT_TRUE(OpenGroup(s, 0));
  // Seen (any variant) and not seen looks, drawn into the page.
  EXPECT_EQ(Shown(FourColumns(0)), ThumbColour(0, 0, 0, 1));
  EXPECT_EQ(Shown(FourColumns(1)), ThumbColour(0, 0, 1, 0));
  EXPECT_EQ(Shown(FourColumns(2)), ThumbColour(0, 0, 2, 1));
  EXPECT_EQ(Shown(FourColumns(11)), ThumbColour(0, 0, 11, 0));

  // An unseen CG: no highlight, and a click opens nothing.
  s.MoveMouse(FourColumns(1).left + 5, FourColumns(1).top + 5);
  s.Tick(1);
  EXPECT_EQ(Shown(FourColumns(1)), ThumbColour(0, 0, 1, 0));
  ClickOn(s, FourColumns(1));
  s.Tick(2);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kInput);

  // Variants 0 and 2 seen, 1 not: 0, then 2, then the page again.
  s.MoveMouse(FourColumns(0).left + 5, FourColumns(0).top + 5);
  s.Tick(1);
  EXPECT_EQ(Shown(FourColumns(0)), ThumbColour(0, 0, 0, 2));
  EXPECT_EQ(Shown(FourColumns(1)), ThumbColour(0, 0, 1, 0));
  ASSERT_TRUE(OpenCg(s, FourColumns(0)));
  EXPECT_EQ(Shown(400, 300), ColourOf("a0"));
  ClickViewer(s);
  ASSERT_TRUE(s.TickUntil([] { return GalleryState() == CgGalleryScreen::kViewCg; }, 200));
  EXPECT_EQ(Shown(400, 300), ColourOf("a2"));
  ClickViewer(s);
  ASSERT_TRUE(BackOnThePage(s));
  EXPECT_EQ(Shown(kAwayX, 300), PageColour(0, 0));

  // Both variants seen: both, in order.
  ASSERT_TRUE(OpenCg(s, FourColumns(2)));
  EXPECT_EQ(Shown(400, 300), ColourOf("e0"));
  ClickViewer(s);
  ASSERT_TRUE(s.TickUntil([] { return GalleryState() == CgGalleryScreen::kViewCg; }, 200));
  EXPECT_EQ(Shown(400, 300), ColourOf("e1"));
  ClickViewer(s);
  ASSERT_TRUE(BackOnThePage(s));
}

// Ctrl held while a CG opens shows it at once; a click that cuts the zoom short is not
// taken by the viewer as well.
TEST(CgGallery, CtrlOrAClickEndTheZoomAndAreNotTakenByTheViewer) {
  Session s(GameValuesOf(Program::First), Options(Program::First, FirstGallery()));
  ASSERT_TRUE(OpenGroup(s, 0));
  s.PressKey(platform::KeyControl);
  s.Backend().MouseDown(FourColumns(0).left + 5, FourColumns(0).top + 5, platform::KeyLButton);
  s.Tick(2);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kViewCg);
  EXPECT_EQ(Shown(400, 300), ColourOf("a0"));
  EXPECT_EQ(TheMouse->Ctrl, 0);
  s.ReleaseKey(platform::KeyControl);
  s.Backend().MouseUp(FourColumns(0).left + 5, FourColumns(0).top + 5, platform::KeyLButton);
  s.Tick(3);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kViewCg);
  for (int click = 0; click < 2; ++click) {
    ASSERT_TRUE(s.TickUntil([] { return GalleryState() == CgGalleryScreen::kViewCg; }, 200));
    ClickViewer(s);
  }
  ASSERT_TRUE(BackOnThePage(s));

  ClickOn(s, FourColumns(0));
  ASSERT_EQ(GalleryState(), CgGalleryScreen::kOpenCg);
  s.Backend().MouseDown(400, 300, platform::KeyLButton);
  s.Tick(1);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kViewCg);
  EXPECT_EQ(Shown(400, 300), ColourOf("a0"));
  s.Backend().MouseUp(400, 300, platform::KeyLButton);
  s.Tick(3);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kViewCg);
  EXPECT_EQ(Shown(400, 300), ColourOf("a0"));
}

// Group 0's page button turns to the second page (its CGs counted on from the first
// page's twelve, its last row of three) and back; it is drawn under the pointer again
// once the page has faded in.
TEST(CgGallery, ThePageButtonTurnsToTheSecondPageAndBack) {
  Session s(GameValuesOf(Program::First), Options(Program::First, FirstGallery()));
  ASSERT_TRUE(OpenGroup(s, 0));
  EXPECT_EQ(Shown(kPageButton), PageButtonColour(0, 0, 0));
  s.MoveMouse(kPageButton.left + 5, kPageButton.top + 5);
  s.Tick(1);
  EXPECT_EQ(Shown(kPageButton), PageButtonColour(0, 0, 1));
  ClickOn(s, kPageButton);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kPageFade);
  ASSERT_TRUE(BackOnThePage(s));
  s.Tick(1);
  EXPECT_EQ(TheCgGalleryScreen->Page, 1);
  EXPECT_EQ(Shown(kAwayX, 300), PageColour(0, 1));
  EXPECT_EQ(Shown(FourColumns(0)), ThumbColour(0, 1, 0, 1));  // CG 12
  EXPECT_EQ(Shown(FourColumns(1)), ThumbColour(0, 1, 1, 0));
  for (int s8 = 8; s8 <= 10; ++s8) EXPECT_EQ(Shown(Thumb(183 + 153 * (s8 - 8), 409)), ThumbColour(0, 1, s8, 0)) << s8;
  EXPECT_EQ(Shown(kPageButton), PageButtonColour(0, 1, 1));

  ASSERT_TRUE(OpenCg(s, FourColumns(0)));
  EXPECT_EQ(Shown(400, 300), ColourOf("c0"));
  ClickViewer(s);
  ASSERT_TRUE(BackOnThePage(s));

  ClickOn(s, kPageButton);
  ASSERT_TRUE(BackOnThePage(s));
  EXPECT_EQ(TheCgGalleryScreen->Page, 0);
  EXPECT_EQ(Shown(FourColumns(0)), ThumbColour(0, 0, 0, 1));
}

// Groups 4 and 5 have one page: the page button's place neither highlights nor turns.
TEST(CgGallery, GroupsOfOnePageHaveNoPageButton) {
  for (int g : {4, 5}) {
    SCOPED_TRACE(g);
    Session s(GameValuesOf(Program::First), Options(Program::First, FirstGallery()));
    ASSERT_TRUE(OpenGroup(s, g));
    s.MoveMouse(kPageButton.left + 5, kPageButton.top + 5);
    s.Tick(1);
    EXPECT_EQ(TheCgGalleryScreen->HotButton, CgGalleryScreen::kNoButton);
    ClickOn(s, kPageButton);
    s.Tick(2);
    EXPECT_EQ(GalleryState(), CgGalleryScreen::kInput);
    EXPECT_EQ(TheCgGalleryScreen->Page, 0);
    EXPECT_EQ(Shown(kPageButton), PageColour(g, 0));
    const Rect first = g == 4 ? FourColumns(0) : Thumb(30, 257);
    EXPECT_EQ(Shown(first), ThumbColour(g, 0, 0, 1));
  }
}

// Group 5's first CG is larger than the screen and shown in a view dragged with the
// mouse: the pointer is captured while the button is held, the view stops at the
// picture's edges, and on release it snaps to the edge, so a drag back moves at once. A
// right click closes the view, also in the middle of a drag, and lets the mouse go.
TEST(CgGallery, TheDraggedViewStopsAtTheEdgesSnapsOnReleaseAndLetsTheMouseGo) {
  Session s(GameValuesOf(Program::First), Options(Program::First, FirstGallery()));
  ASSERT_TRUE(OpenGroup(s, 5));
  const Rect wide = Thumb(30, 257);
  ASSERT_TRUE(OpenCg(s, wide));
  ASSERT_EQ(GalleryState(), CgGalleryScreen::kScrollView);
  s.Tick(1);
  EXPECT_EQ(Shown(0, 0), Position(0, 0));
  EXPECT_EQ(Shown(799, 599), Position(799, 599));

  s.Backend().MouseDown(400, 300, platform::KeyLButton);
  s.Tick(1);
  EXPECT_TRUE(s.Backend().Captured());
  s.MoveMouse(300, 250);
  s.Tick(1);
  EXPECT_EQ(Shown(0, 0), Position(100, 50));
  // Past the window's edge, the view stops at the picture's.
  s.MoveMouse(-900, -1000);
  s.Tick(1);
  EXPECT_EQ(Shown(0, 0), Position(800, 600));
  EXPECT_EQ(Shown(799, 599), Position(1599, 1199));
  s.MoveMouse(-850, -950);
  s.Tick(1);
  EXPECT_EQ(Shown(0, 0), Position(800, 600));
  s.Backend().MouseUp(-850, -950, platform::KeyLButton);
  s.Tick(1);
  EXPECT_FALSE(s.Backend().Captured());
  s.Backend().MouseDown(400, 300, platform::KeyLButton);
  s.Tick(1);
  s.MoveMouse(450, 350);
  s.Tick(1);
  EXPECT_EQ(Shown(0, 0), Position(750, 550));

  // The right button in the middle of the drag.
  ASSERT_TRUE(s.Backend().Captured());
  s.Backend().MouseDown(450, 350, platform::KeyRButton);
  s.Tick(1);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kCloseCg);
  EXPECT_FALSE(s.Backend().Captured());
  s.Backend().MouseUp(450, 350, platform::KeyLButton);
  s.Backend().MouseUp(450, 350, platform::KeyRButton);
  ASSERT_TRUE(BackOnThePage(s));

  // And without a drag.
  ASSERT_TRUE(OpenCg(s, wide));
  ClickAt(s, 400, 300, platform::KeyRButton);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kCloseCg);
  ASSERT_TRUE(BackOnThePage(s));
  EXPECT_EQ(Shown(wide), ThumbColour(5, 0, 0, 2));
  EXPECT_FALSE(s.Backend().Captured());
}

// Back and the right button leave the first program's gallery for the character select,
// the second program's for the extras menu, freeing the gallery's pictures.
TEST(CgGallery, ReturnsToTheSelectInTheFirstProgramAndToTheMenuInTheSecond) {
  for (Program p : {Program::First, Program::Second}) {
    for (const bool right : {false, true}) {
      SCOPED_TRACE(std::string(ProgramName(p)) + (right ? " right button" : " back"));
      Session s(GameValuesOf(p), Options(p, First(p) ? FirstGallery() : CgFiles(p)));
      if (First(p))
        ASSERT_TRUE(OpenGroup(s, 0));
      else
        ASSERT_TRUE(ReachInput(s, ModeCgGallery));
      if (right) {
        ClickAt(s, kAwayX, kAwayY, platform::KeyRButton);
      } else {
        s.MoveMouse(kBack.left + 5, kBack.top + 5);
        s.Tick(1);
        EXPECT_EQ(Shown(kBack), BackColour(1));
        ClickOn(s, kBack);
      }
      EXPECT_EQ(TheApp->AppMode, First(p) ? ModeCgSelect : ModeOmakeMenu);
      for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(FrameAt(slot), nullptr) << slot;
    }
  }
}

// The second program's one page of seven: a CG counts as seen by any of its first seven
// flags, its variants step up to the seventh, the zoom takes 600 ms, and closing keeps
// the thumbnail under the pointer, so leaving it redraws its seen look.
TEST(CgGallery, TheSecondProgramsPageOfSevenCgs) {
  const Program p = Program::Second;
  Folder f = CgFiles(p);
  std::vector<Fill> page{{kBack, BackColour(0)}};
  f.files.push_back({"system2/cg_base.bmp", Picture(800, 600, PageColour(0, 0), page)});
  f.files.push_back({"system2/cg_sam01.bmp", ThumbSheet(0, 0, 7)});
  f.content = "[cg]\n0 0 s0.bmp s1.bmp s2.bmp s3.bmp s4.bmp s5.bmp s6.bmp\n0 4 t0.bmp t1.bmp t2.bmp t3.bmp\n";
  f.seen = {0, 6, 8 * 4 + 3, 8 * 2 + 7};  // the last is no variant of CG 3
  Session s(GameValuesOf(p), Options(p, f));
  ASSERT_TRUE(ReachInput(s, ModeCgGallery));
  const Rect thumbs[7] = {Thumb(106, 193), Thumb(259, 193), Thumb(412, 193), Thumb(565, 193),
                          Thumb(183, 323), Thumb(336, 323), Thumb(489, 323)};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Shown(thumbs[k]), ThumbColour(0, 0, k, k == 0 || k == 4 ? 1 : 0)) << k;
  s.MoveMouse(kPageButton.left + 5, kPageButton.top + 5);
  s.Tick(1);
  EXPECT_EQ(TheCgGalleryScreen->HotButton, CgGalleryScreen::kNoButton);

  ClickOn(s, thumbs[0]);
  const uint32_t start = s.Now();
  ASSERT_TRUE(s.TickUntil([] { return GalleryState() == CgGalleryScreen::kViewCg; }, 200));
  EXPECT_GE(s.Now() - start, 560u);
  EXPECT_EQ(Shown(400, 300), ColourOf("s0"));
  ClickViewer(s);
  ASSERT_TRUE(s.TickUntil([] { return GalleryState() == CgGalleryScreen::kViewCg; }, 200));
  EXPECT_EQ(Shown(400, 300), ColourOf("s6"));
  s.MoveMouse(kAwayX, kAwayY);
  ClickViewer(s);
  s.MoveMouse(kAwayX, kAwayY);
  ASSERT_TRUE(BackOnThePage(s));
  s.Tick(1);
  EXPECT_EQ(Shown(thumbs[0]), ThumbColour(0, 0, 0, 1));

  ASSERT_TRUE(OpenCg(s, thumbs[4]));
  EXPECT_EQ(Shown(400, 300), ColourOf("t3"));
}

// Names from the content file stay inside their data folder and within their field: a
// CG row naming a path is refused (the gallery's seen thumbnail then opens nothing), and
// a name longer than its field is cut to it.
TEST(CgGallery, ContentNamesStayInTheirFolderAndField) {
  Folder f = FirstGallery();
  const std::string longName(130, 'q');
  f.content += "0 3 ..\\bmp\\a0.bmp\n0 4 " + longName + "\n";
  f.files.push_back({"bmp/" + longName.substr(0, 127), Picture(800, 600, ColourOf("d0"))});
  f.seen.push_back(15);
  f.seen.push_back(20);
  Session s(GameValuesOf(Program::First), Options(Program::First, f));
  ASSERT_TRUE(OpenGroup(s, 0));
  ASSERT_FALSE(s.Boxes().empty());  // the refused line, told at start
  EXPECT_EQ(Shown(FourColumns(3)), ThumbColour(0, 0, 3, 1));
  ClickOn(s, FourColumns(3));
  s.Tick(2);
  EXPECT_EQ(GalleryState(), CgGalleryScreen::kInput);
  ASSERT_TRUE(OpenCg(s, FourColumns(4)));
  EXPECT_EQ(Shown(400, 300), ColourOf("d0"));
}

}  // namespace
