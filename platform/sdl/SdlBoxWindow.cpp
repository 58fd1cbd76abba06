/*
 * Shows a modal message box in a window of its own and returns the button chosen. RunBoxWindow
 * splits the Shift-JIS text into lines of character codes, measures them with TextDrawer and fixes
 * all positions in one Layout. Its loop then paints a Canvas in memory when something changed,
 * copies it to the window through a streaming texture and waits briefly for an event. Painting and
 * mouse hits read the same Layout, so they agree on where the buttons are. Event types the loop
 * has no case for, and window events of other windows, go to the caller's function.
 */
#include "platform/sdl/SdlBoxWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/GlyphFace.h"
#include "platform/ShiftJis.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr int kFontHeight = 16;
constexpr int kLineGap = 6;
constexpr int kPad = 20;
constexpr int kIconSize = 32;
constexpr int kButtonW = 96, kButtonH = 28, kButtonGap = 8;
// Colours are 0xAARRGGBB, the layout of the ARGB8888 texture the canvas is copied to.
constexpr uint32_t kBackground = 0xFFF0F0F0, kInk = 0xFF000000, kFace = 0xFFE1E1E1, kEdge = 0xFFADADAD,
                   kFocus = 0xFF0078D7;

// Shift-JIS codes of one line each.
std::vector<std::vector<uint16_t>> SplitLines(const std::string& sjis) {
  // Starting with one empty line means the result is never empty, even for empty text, so callers
  // may take element 0.
  std::vector<std::vector<uint16_t>> lines(1);
  for (size_t i = 0; i < sjis.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(sjis[i]);
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '\r') {
      continue;
    } else if (IsCp932LeadByte(c) && i + 1 < sjis.size()) {
      // A lead byte and its follower make one code, so 0x82 0xA0 becomes 0x82A0. A lead byte that
      // ends the string has no follower and is kept as a single-byte code below.
      lines.back().push_back(static_cast<uint16_t>(c << 8 | static_cast<uint8_t>(sjis[++i])));
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

// An opaque picture in memory, stored row by row without padding. Drawing outside it is clipped,
// so callers may pass positions that run over the edges.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h), kBackground) {}
  int Width() const { return w_; }
  int Height() const { return h_; }
  const uint32_t* Pixels() const { return px_.data(); }
  void Fill(int x, int y, int w, int h, uint32_t c) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) px_[static_cast<size_t>(j) * w_ + i] = c;
  }
  void Frame(int x, int y, int w, int h, int t, uint32_t c) {
    Fill(x, y, w, t, c);
    Fill(x, y + h - t, w, t, c);
    Fill(x, y, t, h, c);
    Fill(x + w - t, y, t, h, c);
  }
  // Coverage 0..64 blended in colour c over what is there.
  void Blend(int x, int y, int level, uint32_t c) {
    // Level 0 leaves the pixel alone, which lets Draw pass every byte of a glyph's cell, blank
    // ones included.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || level <= 0) return;
    uint32_t& d = px_[static_cast<size_t>(y) * w_ + x];
    uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
      int a = (d >> shift) & 0xFF, b = (c >> shift) & 0xFF;
      // Each channel moves level/64 of the way to the new colour: 240 towards 0 at level 32 gives
      // 240 + (0 - 240) * 32 / 64 = 120. Levels above 64 count as 64, which keeps the result
      // within 0 to 255.
      out |= static_cast<uint32_t>(a + (b - a) * std::min(level, 64) / 64) << shift;
    }
    d = out;
  }
  void Disc(int cx, int cy, int r, uint32_t c) {
    for (int j = -r; j <= r; ++j)
      for (int i = -r; i <= r; ++i)
        if (i * i + j * j <= r * r) Blend(cx + i, cy + j, 64, c);
  }

 private:
  int w_, h_;
  std::vector<uint32_t> px_;
};

class TextDrawer {
 public:
  explicit TextDrawer(GlyphFace& face) : face_(face) {}
  int Advance(uint16_t code) {
    GlyphMetrics m;
    // An empty buffer asks only for the metrics and the size needed. A negative size means no
    // glyph, and half the font height (8) stands in for its width; Draw skips by the same amount,
    // so measured and drawn widths match.
    int64_t need = face_.GlyphOutline(code, GlyphLevels::Gray65, m, {});
    return need < 0 ? kFontHeight / 2 : m.advanceX;
  }
  int Width(const std::vector<uint16_t>& line) {
    int w = 0;
    for (uint16_t c : line) w += Advance(c);
    return w;
  }
  // Draws one line with its cell top at y.
  void Draw(Canvas& canvas, int x, int y, const std::vector<uint16_t>& line, uint32_t colour) {
    int baseline = y + face_.Ascent();
    for (uint16_t code : line) {
      GlyphMetrics m;
      int64_t need = face_.GlyphOutline(code, GlyphLevels::Gray65, m, {});
      if (need < 0) {
        x += kFontHeight / 2;
        continue;
      }
      // The first call gave the size, the second fills the buffer. A size of 0, as for a glyph
      // without ink, draws nothing but still advances x.
      buffer_.assign(static_cast<size_t>(std::max<int64_t>(need, 0)), 0);
      if (need > 0 && face_.GlyphOutline(code, GlyphLevels::Gray65, m, buffer_) == need) {
        // Rows may be wider than the glyph, so pixels are indexed by the row size and not by
        // blackBoxX. originY counts upwards from the baseline, hence the subtraction.
        int64_t row = GlyphRowBytes(m.blackBoxX);
        for (int j = 0; j < m.blackBoxY; ++j)
          for (int i = 0; i < m.blackBoxX; ++i)
            canvas.Blend(x + m.originX + i, baseline - m.originY + j, buffer_[static_cast<size_t>(j * row + i)],
                         colour);
      }
      x += m.advanceX;
    }
  }

 private:
  GlyphFace& face_;
  std::vector<uint8_t> buffer_;
};

// Positions in the box's client area, worked out once before the window is made; the loop only
// reads them.
struct Layout {
  int width = 0, height = 0, textX = 0, textY = 0, buttonsY = 0;
  int buttonX[2] = {0, 0};
  int count = 1;
};

// The right and bottom edges are exclusive, and a point in the gap between two buttons gives -1.
int HitButton(const Layout& l, int x, int y) {
  for (int i = 0; i < l.count; ++i)
    if (x >= l.buttonX[i] && x < l.buttonX[i] + kButtonW && y >= l.buttonsY && y < l.buttonsY + kButtonH) return i;
  return -1;
}

}  // namespace

std::optional<BoxResult> RunBoxWindow(SDL_Window* owner, const std::string& textSjis,
                                      const std::string& captionSjis, BoxButtons buttons, BoxIcon icon,
                                      const std::function<void(const SDL_Event&)>& other) {
  // Opened before any SDL object is made, so a missing face needs no clean-up.
  GlyphFaceResult opened = OpenGlyphFace(GlyphFaceRequest{Utf8ToSjis("ＭＳ ゴシック"), kFontHeight, false});
  if (!opened.face) return std::nullopt;
  TextDrawer text(*opened.face);

  auto lines = SplitLines(textSjis);
  // The index is the button's identity throughout: 0 is OK and 1 is Cancel in labels, buttonX,
  // focus and pressed.
  std::vector<uint16_t> labels[2] = {SplitLines("OK")[0], SplitLines(Utf8ToSjis("キャンセル"))[0]};
  Layout l;
  l.count = buttons == BoxButtons::OkCancel ? 2 : 1;
  bool withIcon = icon != BoxIcon::None;
  int textW = 0;
  for (const auto& line : lines) textW = std::max(textW, text.Width(line));
  int lineStep = kFontHeight + kLineGap;
  // The last line has no gap under it: two lines take 2 * 22 - 6 = 38 pixels.
  int textH = static_cast<int>(lines.size()) * lineStep - kLineGap;
  int buttonsW = l.count * kButtonW + (l.count - 1) * kButtonGap;
  // The wider of the body and the button row decides. Text 200 wide with an icon needs 200 + 44 =
  // 244, two buttons need 200, so the box is 244 + 40 = 284 wide.
  l.width = std::clamp(std::max(textW + (withIcon ? kIconSize + 12 : 0), buttonsW) + 2 * kPad, 280, 780);
  l.textX = kPad + (withIcon ? kIconSize + 12 : 0);
  int bodyH = std::max(textH, withIcon ? kIconSize : 0);
  // Centres text that is shorter than the icon: one line of 16 beside an icon of 32 starts at 20 +
  // 8 = 28.
  l.textY = kPad + (bodyH - textH) / 2;
  l.buttonsY = kPad + bodyH + 18;
  l.height = l.buttonsY + kButtonH + 14;
  // In a box 284 wide the two buttons start at 42 and 42 + 104 = 146.
  int firstX = (l.width - buttonsW) / 2;
  for (int i = 0; i < l.count; ++i) l.buttonX[i] = firstX + i * (kButtonW + kButtonGap);

  // Created hidden, so nothing appears on screen if the renderer or texture fails below.
  SDL_Window* box = SDL_CreateWindow(SjisToUtf8(captionSjis).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     l.width, l.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!box) return std::nullopt;
  SDL_Renderer* renderer = SDL_CreateRenderer(box, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(box, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, l.width, l.height)
               : nullptr;
  // The texture is also null when no renderer could be made, so this one test covers both
  // failures.
  if (!texture) {
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(box);
    return std::nullopt;
  }
  if (owner) SDL_SetWindowModalFor(box, owner);
  SDL_ShowWindow(box);
  SDL_RaiseWindow(box);
  uint32_t boxId = SDL_GetWindowID(box);

  const BoxResult cancel = l.count == 2 ? BoxResult::Cancel : BoxResult::Ok;
  int focus = 0;
  int pressed = -1;  // button held down by the mouse
  bool dirty = true;
  std::optional<BoxResult> answer;
  while (!answer) {
    // The whole picture is rebuilt for any change; a pass without one leaves the window as it is.
    if (dirty) {
      Canvas c(l.width, l.height);
      if (withIcon) {
        uint32_t tint = icon == BoxIcon::Error ? 0xFFC42B1C : icon == BoxIcon::Warning ? 0xFFE0A000 : 0xFF1F6FC5;
        const char* mark = icon == BoxIcon::Error ? "x" : icon == BoxIcon::Warning ? "!" : icon == BoxIcon::Question ? "?" : "i";
        c.Disc(kPad + kIconSize / 2, kPad + kIconSize / 2, kIconSize / 2 - 1, tint);
        auto markLine = SplitLines(mark)[0];
        text.Draw(c, kPad + (kIconSize - text.Width(markLine)) / 2, kPad + (kIconSize - kFontHeight) / 2, markLine,
                  0xFFFFFFFF);
      }
      for (size_t i = 0; i < lines.size(); ++i)
        text.Draw(c, l.textX, l.textY + static_cast<int>(i) * lineStep, lines[i], kInk);
      for (int i = 0; i < l.count; ++i) {
        c.Fill(l.buttonX[i], l.buttonsY, kButtonW, kButtonH, pressed == i ? 0xFFCCE4F7 : kFace);
        c.Frame(l.buttonX[i], l.buttonsY, kButtonW, kButtonH, i == focus ? 2 : 1, i == focus ? kFocus : kEdge);
        int tw = text.Width(labels[i]);
        text.Draw(c, l.buttonX[i] + (kButtonW - tw) / 2, l.buttonsY + (kButtonH - kFontHeight) / 2, labels[i], kInk);
      }
      // The pitch is in bytes, four to a pixel.
      SDL_UpdateTexture(texture, nullptr, c.Pixels(), l.width * 4);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      dirty = false;
    }
    other(SDL_Event{});  // an empty event: the owner looks after itself while the box waits
    SDL_Event e;
    // The 50 ms limit bounds the wait between calls of other when no event arrives.
    if (!SDL_WaitEventTimeout(&e, 50)) continue;
    switch (e.type) {
      case SDL_KEYDOWN:
        // The keyboard belongs to the box while it is up.
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_SPACE: answer = focus == 0 ? BoxResult::Ok : BoxResult::Cancel; break;
          case SDLK_ESCAPE: answer = cancel; break;
          case SDLK_LEFT:
          case SDLK_RIGHT:
          case SDLK_TAB:
            // With two buttons a step either way lands on the other one, so all three keys share
            // this line. With one button the focus stays at 0.
            focus = (focus + 1) % l.count;
            dirty = true;
            break;
          default: break;
        }
        break;
      case SDL_KEYUP: break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT) {
          // A press beside the buttons stores -1, so the release that follows chooses nothing.
          pressed = HitButton(l, e.button.x, e.button.y);
          if (pressed >= 0) focus = pressed;
          dirty = true;
        } else if (e.button.windowID != boxId) {
          // A click in another window only brings the box back to the front; other never sees it.
          SDL_RaiseWindow(box);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT && pressed >= 0) {
          // The release must fall on the button that was pressed, so dragging off it before
          // letting go takes the choice back.
          if (HitButton(l, e.button.x, e.button.y) == pressed) answer = pressed == 0 ? BoxResult::Ok : BoxResult::Cancel;
          pressed = -1;
          dirty = true;
        }
        break;
      // Dropped for all windows, so pointer moves over the owner do not reach it while the box is
      // up.
      case SDL_MOUSEMOTION:
      case SDL_MOUSEWHEEL: break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID == boxId) {
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) answer = cancel;
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty = true;
        } else {
          other(e);
        }
        break;
      default: other(e); break;
    }
  }
  // The texture goes first because destroying a renderer also frees its textures.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(box);
  return answer;
}

}  // namespace platform
