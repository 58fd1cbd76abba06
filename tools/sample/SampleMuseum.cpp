/*
 * Makes the pictures for the scene replay, museum, music room and staff screens, plus the sounds,
 * scripts and text rows that go with them. The Draw functions pick the program's palette, paint a
 * base picture, then paint button looks or further pictures, taking most rectangles from the
 * screen classes so that drawing and screen share one layout. The caller's Font serves all the
 * painters and is resized as they go, so each size must be set before the text that needs it.
 * Sounds, scripts and rows get their file names from the same helpers and constants, which keeps
 * the names in step.
 */
#include "tools/sample/SampleMuseum.h"

#include <cstdio>
#include <iterator>

#include "engine/font/Font.h"
#include "screens/BgmRoomScreen.h"
#include "screens/MuseumScreen.h"
#include "screens/SceneReplayScreen.h"
#include "screens/SideMenu.h"
#include "screens/StaffScreen.h"
#include "scenario/content/ContentShape.h"
#include "tools/sample/Canvas.h"
#include "tools/sample/SampleSounds.h"
#include "tools/sample/SampleStage.h"
#include "tools/script/ScriptWriter.h"

namespace {

using Look = MuseumScreen::Look;

// The scene replay counts scenes from 1, so scene n takes the title at n - 1. A locked card shows
// no title.
constexpr const char* kSceneTitles[SceneReplayScreen::kSceneCount] = {"夜明けの港", "夕暮れの遊歩道", "灯台の記憶",
                                                                      "霧の朝", "出航"};
// Indexed by button number less one. The title button has no entry here, so SideFace must pick it
// out before it indexes.
constexpr const char* kSideLabels[4] = {"CGギャラリー", "シーン回想", "音楽鑑賞", "スタッフ"};
constexpr const char* kTrackTitles[BgmRoomScreen::kTrackCount] = {
    "港の朝",   "タイトル", "思い出",   "潮風",     "灯台",   "坂道",   "市場",     "放課後",
    "雨音",     "夕凪",     "星の下",   "約束",     "霧笛",   "小舟",   "帰り道",   "夏祭り",
    "眠れぬ夜", "手紙",     "遠い声",   "夜明け前", "別れ",   "旅立ち", "エピローグ"};
// This array and the pitches below share one order of heroines, so a voice file's name and its
// pitch stay matched. The voiced staff at the end of kStaff follow the same order.
constexpr const char* kHeroineVoices[3] = {"mio", "rin", "sar"};
constexpr double kHeroinePitch[3] = {240, 300, 200};

// The eleven staff: the name the list shows and the one the picture shows whole.
struct Staff {
  // Goes into the staff rows only; the role and the name are written on the staff picture.
  const char* listed;
  const char* role;
  const char* name;
};
// Entries are numbered from 1, so entry n is kStaff[n - 1]. The voiced entries must stay last and
// in the order of kHeroineVoices, because their voice is found by their distance from
// kFirstVoicedStaffEntry.
constexpr Staff kStaff[kStaffEntries] = {
    {"企画　水無月", "企画", "水無月 カナ"}, {"脚本　葉山", "シナリオ", "葉山 トウ"},
    {"原画　雪村", "原画", "雪村 アオイ"},   {"彩色　小波", "彩色", "小波 ユウ"},
    {"背景　灯野", "背景", "灯野 ミナト"},   {"音楽　潮見", "音楽", "潮見 ハルカ"},
    {"効果音　岬", "効果音", "岬 レン"},     {"制作　夜凪", "プログラム", "夜凪 シン"},
    {"ミオ　白浜", "ミオ役", "白浜 ナナ"},   {"リン　青砂", "リン役", "青砂 マイ"},
    {"サラ　凪野", "サラ役", "凪野 サキ"},
};
constexpr int32_t kStaffPictureWidth = 480, kStaffPictureHeight = 360;

// The dark plate the museum's counters and the music room's toggle stand on.
uint32_t Plate(const Palette& pal) { return MixRgb(pal.deep, 0x000000, 0.35); }

// Pads the number to two digits, so entry 3 gives staff03.bmp. DrawStaffPictures and
// SampleStaffRows both call this, so the row names the picture that was stored.
std::string StaffPictureName(int entry) {
  char name[32];
  std::snprintf(name, sizeof name, "staff%02d.bmp", entry);
  return name;
}
// Valid only from kFirstVoicedStaffEntry on; an earlier entry would index before the array. The
// first voiced entry gives mio0901.ogg.
std::string StaffVoiceName(int entry) { return std::string(kHeroineVoices[entry - kFirstVoicedStaffEntry]) + "0901.ogg"; }
// The button counts from 1 and the heroine from 0: button 2 with heroine 1 gives rin0702.ogg.
std::string ExitVoiceName(int button, int heroine) {
  return std::string(kHeroineVoices[heroine]) + "070" + std::to_string(button) + ".ogg";
}
// The museum counts scenes from 0 and the file names from 1, so scene 0 is sh001.s.
std::string MuseumScriptName(int scene) { return "sh00" + std::to_string(scene + 1) + ".s"; }

// Puts the rectangle's top left corner at x, y and keeps its size: {10, 20, 110, 60} moved to 0, 0
// becomes {0, 0, 100, 40}.
Rect Moved(const Rect& r, int32_t x, int32_t y) { return Rect{x, y, x + (r.right - r.left), y + (r.bottom - r.top)}; }

// A small painting of a remembered scene: a sky, the sea and the sun, brighter when lit.
void PaintScene(Canvas& c, const Rect& r, uint32_t sky, uint32_t glow, double light) {
  const uint32_t top = MixRgb(sky, 0xFFFFFF, light), bottom = MixRgb(glow, 0xFFFFFF, light);
  // The sky takes the upper two thirds. On a 480 x 360 staff picture the horizon is at 240 and the
  // sun, of radius 40, is centred at 236. It is drawn after the sea, so its lower part lies over
  // the water instead of being cut off.
  const int32_t horizon = r.top + (r.bottom - r.top) * 2 / 3;
  c.VerticalGradient(r.left, r.top, r.right, horizon, top, bottom);
  c.VerticalGradient(r.left, horizon, r.right, r.bottom, MixRgb(0x183050, 0xFFFFFF, light), 0x081428);
  c.Disc((r.left + r.right) / 2.0, horizon - 4, (r.bottom - r.top) / 9.0, MixRgb(glow, 0xFFFFFF, 0.5));
}

// Paints one cell of the parts sheet. A locked card gives away neither the scene's colour nor its
// title; the other two looks differ only in the light of the painting and in the frame.
void SceneCard(Canvas& c, Font& font, const Palette& pal, int scene, SceneReplayScreen::Look look) {
  const Rect r = SceneReplayScreen::SceneCell(scene, look);
  if (look == SceneReplayScreen::Look::Locked) {
    c.FillRect(r.left, r.top, r.right, r.bottom, Plate(pal));
    font.CreateFont(48, false);
    c.CentredText(font, (r.left + r.right) / 2, r.top + 30, Sjis("？"), MixRgb(pal.light, 0xFFFFFF, 0.2));
    font.CreateFont(16, false);
    c.CentredText(font, (r.left + r.right) / 2, r.top + 100, Sjis("まだ見ていない場面"), 0xA0A8C0);
  } else {
    const uint32_t colour = kSampleCharacterColours[scene - 1];
    PaintScene(c, r, MixRgb(pal.deep, colour, 0.3), colour, look == SceneReplayScreen::Look::Hovered ? 0.25 : 0.0);
    font.CreateFont(18, false);
    c.ShadowText(font, (r.left + r.right) / 2, r.bottom - 28, Sjis(kSceneTitles[scene - 1]), 0xFFFFFF, 0x000000);
  }
  const bool hovered = look == SceneReplayScreen::Look::Hovered;
  // A hovered card gets three frames, each one pixel further in, which read as one thick border;
  // the other looks get a single frame.
  for (int i = 0; i < (hovered ? 3 : 1); ++i)
    c.FrameRect(r.left + i, r.top + i, r.right - i, r.bottom - i, hovered ? pal.accent : MixRgb(pal.light, pal.deep, 0.4));
}

// A button of the side menu (or the title button) in a look, at the rectangle given.
void SideFace(Canvas& c, Font& font, const Palette& pal, uint8_t button, const Rect& at, int look) {
  font.CreateFont(16, false);
  DrawButtonFace(c, font, pal, at, button == SideMenu::kTitle ? "タイトルへ" : kSideLabels[button - 1], look);
}

// The tab number picks both the name and the colour, so the two arrays must keep the same order.
// The disc goes on after the face, which would otherwise cover it.
void TabFace(Canvas& c, Font& font, const Palette& pal, int tab, const Rect& at, int look) {
  font.CreateFont(20, false);
  DrawButtonFace(c, font, pal, at, kSampleCharacterNames[tab], look);
  c.Disc(at.left + 24, (at.top + at.bottom) / 2.0, 10, kSampleCharacterColours[tab]);
}

// The side menu at rest, as the museum and the staff screen show it.
void SideMenuAtRest(Canvas& c, Font& font, const Palette& pal) {
  c.FillRect(0, 0, 240, 600, MixRgb(pal.deep, 0x000000, 0.2));
  c.FillRect(240, 0, 242, 600, MixRgb(pal.accent, pal.deep, 0.5));
  // Counts on the button values running without a gap from kGallery to kTitle, with the title
  // last. The labels also need kGallery to be 1.
  for (uint8_t b = SideMenu::kGallery; b <= SideMenu::kTitle; ++b) SideFace(c, font, pal, b, SideMenu::RectOf(b), 0);
}

// Paints one page of a tab's thumbnails into the cells the museum cuts them from. Scene numbers
// run on over the pages, so the first slot of page 1 is scene kSlots.
SamplePicture ThumbnailSheet(const Palette& pal, int tab, int page) {
  Canvas c(480, 480);
  for (int slot = 0; slot < MuseumScreen::kSlots; ++slot) {
    const Rect r = MuseumScreen::SlotCell(slot);
    const int scene = MuseumScreen::kSlots * page + slot;
    // Group 0's first scenes look as the scene replay shows them.
    const uint32_t colour = kSampleCharacterColours[(tab + scene) % std::size(kSampleCharacterColours)];
    PaintScene(c, r, MixRgb(pal.deep, colour, 0.3), colour, 0.0);
    c.FrameRect(r.left, r.top, r.right, r.bottom, 0x000000);
  }
  return StorePicture(MuseumScreen::ThumbnailSheet(tab, page).c_str(), c, 24);
}

}  // namespace

std::vector<SamplePicture> DrawSceneReplayPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  Canvas base = DrawExtrasBackdrop(pal, font, "シーン回想", "思い出の場面をもう一度");
  for (const Rect& r : SceneReplayScreen::kSceneRects)
    base.FillRect(r.left - 4, r.top - 4, r.right + 4, r.bottom + 4, Plate(pal));
  DrawBackButton(base, font, pal, kExtrasBackRect.left, kExtrasBackRect.top, 0);
  const Rect back = SceneReplayScreen::BackCell(false);
  // The sheet is sized by two cells alone: the right edge of the resting back button and the
  // bottom of the first scene's hovered card. If the screen's layout changes, these must still be
  // the outermost edges, or other cells would fall outside the canvas.
  Canvas parts = KeyedSheet(back.right, SceneReplayScreen::SceneCell(1, SceneReplayScreen::Look::Hovered).bottom);
  for (int scene = 1; scene <= SceneReplayScreen::kSceneCount; ++scene)
    for (auto look : {SceneReplayScreen::Look::Locked, SceneReplayScreen::Look::Unlocked, SceneReplayScreen::Look::Hovered})
      SceneCard(parts, font, pal, scene, look);
  for (int look = 0; look < 2; ++look) {
    // Look 0 is the button at rest and look 1 the other one, which BackCell tells apart by a bool.
    const Rect cell = SceneReplayScreen::BackCell(look == 1);
    DrawBackButton(parts, font, pal, cell.left, cell.top, look);
  }
  return {StorePicture(SceneReplayScreen::kBasePicture, base, 24), StorePicture(SceneReplayScreen::kPartsPicture, parts, 24)};
}

std::vector<SamplePicture> DrawMuseumPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  Canvas base(800, 600);
  base.VerticalGradient(0, 0, 800, 600, pal.deep, MixRgb(pal.deep, pal.light, 0.5));
  SideMenuAtRest(base, font, pal);
  font.CreateFont(28, false);
  base.ShadowText(font, 736, 30, Sjis("回想"), pal.accent, 0x000000);
  for (int t = 0; t < MuseumScreen::kTabs; ++t) TabFace(base, font, pal, t, MuseumScreen::TabRect(t), 0);
  // The counters: unlocked / scenes of the group, then the whole in percent.
  base.FillRect(262, 30, 482, 62, Plate(pal));
  font.CreateFont(20, false);
  // Only the signs that never change are painted on the base. The digits come from the sheet's
  // digit cells, drawn at the same font size.
  base.Text(font, 312, 35, "/", 0xE8E8F0);
  base.Text(font, 459, 35, "%", 0xE8E8F0);
  for (int slot = 0; slot < MuseumScreen::kSlots; ++slot) {
    const Rect r = MuseumScreen::SlotRect(slot);
    base.FillRect(r.left, r.top, r.right, r.bottom, MixRgb(pal.deep, 0x000000, 0.5));
    base.FrameRect(r.left, r.top, r.right, r.bottom, MixRgb(pal.light, pal.deep, 0.5));
  }

  Canvas parts = KeyedSheet(582, 612);
  for (uint8_t b = SideMenu::kGallery; b <= SideMenu::kStaff; ++b)
    for (int look = 0; look < 3; ++look) SideFace(parts, font, pal, b, SideMenu::CellOf(b, SideMenu::Look(look)), look);
  // The title button has two looks where the others have three, so it needs a loop of its own.
  for (int look = 0; look < 2; ++look)
    SideFace(parts, font, pal, SideMenu::kTitle, SideMenu::CellOf(SideMenu::kTitle, SideMenu::Look(look)), look);
  for (int t = 0; t < MuseumScreen::kTabs; ++t)
    for (int look = 0; look < 3; ++look) TabFace(parts, font, pal, t, MuseumScreen::TabCell(t, Look(look)), look);
  for (int page = 0; page < MuseumScreen::kPages; ++page)
    for (int look = 0; look < 3; ++look) {
      font.CreateFont(16, false);
      DrawButtonFace(parts, font, pal, MuseumScreen::PageCell(page, Look(look)), page == 0 ? "1" : "2", look);
    }
  for (int d = 0; d < 10; ++d) {
    const Rect r = MuseumScreen::DigitCell(d);
    // The digits stand on the same plate colour as the counters, so a digit cell laid over the
    // plate shows no edge.
    parts.FillRect(r.left, r.top, r.right, r.bottom, Plate(pal));
    font.CreateFont(20, false);
    parts.CentredText(font, (r.left + r.right) / 2, r.top, std::string(1, char('0' + d)), pal.accent);
  }
  const Rect frame = MuseumScreen::SlotFrameCell();
  // Only the border is painted, three pixels deep; the inside keeps the sheet's own fill.
  for (int i = 0; i < 3; ++i) parts.FrameRect(frame.left + i, frame.top + i, frame.right - i, frame.bottom - i, pal.accent);

  std::vector<SamplePicture> pictures{StorePicture(MuseumScreen::kBasePicture, base, 24),
                                      StorePicture(MuseumScreen::kPartsPicture, parts, 24)};
  // kSecondPage is used as the tab's last page number, so 0 stores one thumbnail sheet and 1
  // stores two.
  for (int t = 0; t < MuseumScreen::kTabs; ++t)
    for (int page = 0; page <= MuseumScreen::kSecondPage[size_t(t)]; ++page) pictures.push_back(ThumbnailSheet(pal, t, page));
  return pictures;
}

std::vector<SamplePicture> DrawMusicRoomPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  // Tracks count from 0 and their labels from 1, so track 0 reads 01 and then its title. The text
  // stays UTF-8, and snprintf cuts it at the buffer's 63 bytes, which the present titles stay well
  // under.
  auto label = [](int track) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d　%s", track + 1, kTrackTitles[track]);
    return std::string(text);
  };
  Canvas base = DrawExtrasBackdrop(pal, font, "音楽鑑賞", nullptr);
  // One sheet for each look, indexed by look: normal, under the pointer, selected. The return
  // statement below pairs them with their file names in that same order.
  Canvas sheets[3] = {KeyedSheet(576, 256), KeyedSheet(576, 256), KeyedSheet(576, 256)};
  for (int track = 0; track < BgmRoomScreen::kTrackCount; ++track) {
    font.CreateFont(16, false);
    DrawButtonFace(base, font, pal, BgmRoomScreen::TrackRect(track), label(track).c_str(), 0);
    for (int look = 0; look < 3; ++look) {
      // Only the selected look carries the note sign, so the playing form of a label is wider than
      // the other two.
      const std::string text = look == 2 ? "♪ " + label(track) : label(track);
      DrawButtonFace(sheets[look], font, pal, BgmRoomScreen::TrackCell(track), text.c_str(), look);
    }
  }
  // The toggle: its play form on the left while stopped, its stop form on the right while
  // playing, each row opaque over its whole width, so one form never shows under the other.
  const Rect& play = BgmRoomScreen::kPlayRect;
  const Rect& stop = BgmRoomScreen::kStopRect;
  // The plate spans both forms, from the left of play to the right of stop. No button is painted
  // on the base here; both forms are only on the toggle sheet.
  base.FillRect(play.left, play.top, stop.right, stop.bottom, Plate(pal));
  Canvas toggle = KeyedSheet(192, 160);
  for (int row = 0; row < 4; ++row) {
    const Rect r = BgmRoomScreen::ToggleCell(row);
    toggle.FillRect(r.left, r.top, r.right, r.bottom, Plate(pal));
    // The rows alternate play and stop, and each pair of rows is one look: row 2 is play in look 1
    // and row 3 is stop in look 1.
    const bool playing = row % 2 == 1;
    const Rect& form = playing ? stop : play;
    font.CreateFont(18, false);
    // Each form keeps its distance from the left edge of play, so play starts at 0 in its row and
    // stop at stop.left - play.left. A row can then be laid at kPlayRect's corner with its form in
    // the right place.
    DrawButtonFace(toggle, font, pal, Moved(form, form.left - play.left, r.top), playing ? "■ 停止" : "再生", row / 2);
  }
  DrawBackButton(base, font, pal, kExtrasBackRect.left, kExtrasBackRect.top, 0);
  return {StorePicture(BgmRoomScreen::kBasePicture, base, 24), StorePicture(BgmRoomScreen::kNormalPicture, sheets[0], 24),
          StorePicture(BgmRoomScreen::kPointerPicture, sheets[1], 24),
          StorePicture(BgmRoomScreen::kSelectedPicture, sheets[2], 24), StorePicture(BgmRoomScreen::kTogglePicture, toggle, 24)};
}

std::vector<SamplePicture> DrawStaffPictures(Program program, Font& font) {
  const Palette& pal = PaletteOf(program);
  Canvas base(800, 600);
  base.VerticalGradient(0, 0, 800, 600, pal.deep, MixRgb(pal.deep, pal.light, 0.5));
  SideMenuAtRest(base, font, pal);
  // The list stands on black, as a name under the pointer does.
  const Rect first = StaffScreen::EntryRect(1), last = StaffScreen::EntryRect(kStaffEntries);
  // The black box is measured from the first and last entries, so it follows the list's height,
  // but its width is fixed at 204 pixels and must be changed by hand if the entries get wider.
  base.FillRect(first.left - 6, first.top - 6, first.left + 198, last.bottom + 6, 0x000000);

  Canvas panel(StaffScreen::kPanelCell.right, StaffScreen::kPanelCell.bottom);
  panel.VerticalGradient(0, 0, panel.Width(), panel.Height(), MixRgb(pal.light, pal.deep, 0.4), pal.deep);
  panel.FrameRect(0, 0, panel.Width(), panel.Height(), pal.accent);
  font.CreateFont(36, false);
  panel.ShadowText(font, panel.Width() / 2, 150, Sjis("スタッフ"), pal.accent, 0x000000);
  font.CreateFont(18, false);
  panel.ShadowText(font, panel.Width() / 2, 230, Sjis("名前を選ぶと、その人の一枚が見られます"), 0xE8E8F0, 0x000000);
  panel.ShadowText(font, panel.Width() / 2, 260, Sjis("声の三人は、ひとこと話します"), 0xE8E8F0, 0x000000);

  std::vector<SamplePicture> pictures{StorePicture(StaffScreen::kBasePicture, base, 24),
                                      StorePicture(StaffScreen::kPanelPicture, panel, 24)};
  for (int entry = 1; entry <= kStaffEntries; ++entry) {
    const Staff& who = kStaff[entry - 1];
    // There are more staff than colours may cover, so the index wraps and colours repeat down the
    // list.
    const uint32_t colour = kSampleCharacterColours[(entry - 1) % std::size(kSampleCharacterColours)];
    Canvas card(kStaffPictureWidth, kStaffPictureHeight);
    PaintScene(card, Rect{0, 0, kStaffPictureWidth, kStaffPictureHeight}, MixRgb(pal.deep, colour, 0.25), colour, 0.0);
    card.FrameRect(0, 0, kStaffPictureWidth, kStaffPictureHeight, pal.accent);
    font.CreateFont(24, false);
    card.ShadowText(font, kStaffPictureWidth / 2, 90, Sjis(who.role), 0xFFFFFF, 0x000000);
    font.CreateFont(40, false);
    card.ShadowText(font, kStaffPictureWidth / 2, 140, Sjis(who.name), pal.accent, 0x000000);
    pictures.push_back(StorePicture(StaffPictureName(entry).c_str(), card, 24));
  }
  return pictures;
}

// Collects the sounds with their folder flag and name. An entry is added whether or not its
// encoding worked, so the caller must expect an empty Ogg.
std::vector<SampleSound> SampleExtrasSounds() {
  std::vector<SampleSound> sounds;
  // m01 to m03 are the story's and the title's.
  for (int track = 3; track < BgmRoomScreen::kTrackCount; ++track)
    sounds.push_back({false, BgmRoomScreen::TrackName(track), MakeRoomTrack(track, 4.0)});
  // The first argument grows by 0.1 with each button, from 1.1 for button 1, so that one heroine's
  // lines differ from button to button; the pitch tells the heroines apart.
  for (int button = 1; button <= kExitVoiceButtons; ++button)
    for (int k = 0; k < kHeroines; ++k)
      sounds.push_back({true, ExitVoiceName(button, k), MakeVoiceLine(1.0 + 0.1 * button, kHeroinePitch[k])});
  for (int entry = kFirstVoicedStaffEntry; entry <= kStaffEntries; ++entry)
    sounds.push_back({true, StaffVoiceName(entry), MakeVoiceLine(1.6, kHeroinePitch[entry - kFirstVoicedStaffEntry])});
  return sounds;
}

namespace {

// A remembered scene: its place, its music and one line; then back where it was replayed
// from, or, without a replay, on as the story's end.
std::vector<uint8_t> SceneScript(Program program, const char* picture, const char* music, const char* line,
                                 uint32_t messageId, bool backToTheReplay) {
  ScriptWriter s(program);
  s.LoadImage(1, picture);
  s.PlayBgm(music, true);
  s.SetMessageId(messageId);
  s.Text(Sjis(line));
  if (backToTheReplay) {
    // IfReplay jumps to the label during a replay. The End before the label is needed: without it
    // an ordinary run would go on into EndReplay.
    ScriptWriter::Label replay = s.NewLabel();
    s.IfReplay(replay);
    s.End();
    s.Place(replay);
    s.EndReplay();
  } else {
    s.End();
  }
  return s.Stored();
}

// This array and the two below run in parallel, one column for each scene. A further scene needs
// an entry in all three, in kSampleReplayScripts and in the loop bound of SampleSceneScripts.
constexpr const char* kSceneLines[2] = {"夜明け前の港町に、静かな霧が流れていた。――あの朝のことは、今もよく覚えている。",
                                        "夕暮れの遊歩道。船が出るまでの、あと少しの時間。"};
constexpr const char* kScenePictures[2] = {kHarbourPicture, kPromenadePicture};
constexpr const char* kSceneMusic[2] = {kHarbourMusic, kMemoryMusic};

}  // namespace

std::vector<SampleScript> SampleSceneScripts(Program program) {
  std::vector<SampleScript> scripts;
  // Message ids past the story's own, so replaying reads them as new.
  for (int scene = 0; scene < 2; ++scene) {
    // The first program gets four scripts, with message ids 900, 910, 901 and 911 in that order;
    // the second gets just 910 and 911. Only the first scene's replay script returns to where it
    // was replayed from.
    if (program == Program::First)
      scripts.push_back({kSampleReplayScripts[scene],
                         SceneScript(program, kScenePictures[scene], kSceneMusic[scene], kSceneLines[scene],
                                     uint32_t(900 + scene), scene == 0)});
    scripts.push_back({MuseumScriptName(scene), SceneScript(program, kScenePictures[scene], kSceneMusic[scene],
                                                            kSceneLines[scene], uint32_t(910 + scene), false)});
  }
  return scripts;
}

// Rows count from 1, so the first reads "1 torvik001_01.s".
std::string SampleReplayRows() {
  std::string rows;
  for (size_t k = 0; k < std::size(kSampleReplayScripts); ++k)
    rows += std::to_string(k + 1) + " " + kSampleReplayScripts[k] + "\n";
  return rows;
}

// Gives "0 0 sh001.s" and "0 1 sh002.s". to_string turns the uint8_t values into digits, where
// appending them directly would add raw characters.
std::string SampleMuseumRows() {
  std::string rows;
  for (uint8_t scene : kSampleScenes)
    rows += std::to_string(kSampleSceneGroup) + " " + std::to_string(scene) + " " + MuseumScriptName(scene) + "\n";
  return rows;
}

// One row for each button: its number, then a file for each heroine, starting "1 mio0701.ogg".
// SampleExtrasSounds runs the same two loops, so each name here has its sound.
std::string SampleExitVoiceRows() {
  std::string rows;
  for (int button = 1; button <= kExitVoiceButtons; ++button) {
    rows += std::to_string(button);
    for (int k = 0; k < kHeroines; ++k) rows += " " + ExitVoiceName(button, k);
    rows += "\n";
  }
  return rows;
}

// An unvoiced entry has "-" for its voice, which keeps the number of fields the same: "1
// staff01.bmp - " and then the listed name. That name comes last and has a full-width space
// inside, so the plain spaces still part the fields. It is not converted from UTF-8 here.
std::string SampleStaffRows() {
  std::string rows;
  for (int entry = 1; entry <= kStaffEntries; ++entry)
    rows += std::to_string(entry) + " " + StaffPictureName(entry) + " " +
            (entry >= kFirstVoicedStaffEntry ? StaffVoiceName(entry) : std::string("-")) + " " + kStaff[entry - 1].listed +
            "\n";
  return rows;
}
