/*
 * Draws a save slot's line of text and shrinks its saved screenshot to a thumbnail. The line is
 * the story day's cell, followed by the date and time or a placeholder, set glyph by glyph at
 * fixed positions. The thumbnail is made by averaging blocks of the record's screenshot bytes.
 */
#include "screens/SlotLine.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GlobalObject.h"
#include "engine/font/Font.h"
#include "engine/image/PictureSlots.h"
#include "scenario/save/SaveRecord.h"
#include "screens/SlotPageLayout.h"

namespace {

constexpr char kEmptyLine[] = "--/--/-- --:--";

void Draw(ImageHandle& image, int32_t x, int32_t y, const char* sjis) {
  Need(TheFont, "TheFont").DrawChar(&image, x, y, sjis, kSlotLineColour);
}

// One full-width digit, 0 to 9.
void Digit(ImageHandle& image, int32_t x, int32_t y, unsigned d) {
  // Full-width digits follow each other in Shift-JIS from 0x82 0x4F, so 7 becomes 0x82 0x56.
  const char pair[3] = {static_cast<char>(0x82), static_cast<char>(0x4F + d % 10), 0};
  Draw(image, x, y, pair);
}

void TwoDigits(ImageHandle& image, int32_t x, int32_t y, unsigned n) {
  Digit(image, x, y, n / 10);
  Digit(image, x + 14, y, n % 10);
}

// The limits are the digits each field has on the line, not calendar ranges; a larger value brings
// up the placeholder.
bool ClockDate(const SaveRecord& r) {
  return r.Year <= 9999 && r.Month <= 99 && r.Day <= 99 && r.Hour <= 99 && r.Minute <= 99;
}

}  // namespace

// With used false the record is never read.
void DrawSlotLine(ImageHandle& image, int row, bool used, const SaveRecord& r, ImageHandle* dayNames) {
  const int32_t y = SlotLineY(row);
  if (used && dayNames) {
    // The story day as a signed byte: a day before the story set one lies above the
    // sheet, and a cell outside the sheet draws nothing.
    const int32_t d = static_cast<int8_t>(r.DayNumber);
    // Day byte 255 becomes -1, which gives column 0 and a negative cy.
    const int32_t cx = kDayCellW * (d / kDaysPerColumn), cy = kDayCellH * (d % kDaysPerColumn);
    const Rect cell{cx, cy, cx + kDayCellW, cy + kDayCellH};
    image.BltAlpha(dayNames, kDayX, 70 + 46 * row, &cell, nullptr, nullptr);
  }
  if (!used || !ClockDate(r)) {
    // Drawn singly to keep a 14-pixel pitch: the last of the 14 characters lands at 150 + 14 x 13
    // = 332.
    for (size_t i = 0; i < std::strlen(kEmptyLine); ++i) {
      const char one[2] = {kEmptyLine[i], 0};
      Draw(image, 150 + 14 * static_cast<int32_t>(i), y, one);
    }
    return;
  }
  // 2024 is split into 2, 0 and the pair 24.
  Digit(image, 150, y, r.Year / 1000);
  Digit(image, 164, y, r.Year % 1000 / 100);
  TwoDigits(image, 178, y, r.Year % 100);
  Draw(image, 210, y, "/");
  TwoDigits(image, 216, y, r.Month);
  Draw(image, 248, y, "/");
  TwoDigits(image, 254, y, r.Day);
  Draw(image, 286, y, "/");
  TwoDigits(image, 292, y, r.Hour);
  Draw(image, 322, y, ":");
  TwoDigits(image, 328, y, r.Minute);
}

std::unique_ptr<ImageHandle> MakeThumbnail(const SaveRecord& r) {
  std::unique_ptr<ImageHandle> thumb = MakePicture(kThumbW, kThumbH);
  Surface* s = thumb->GetSurface();
  if (!s || !s->HasPixels()) return thumb;
  const uint8_t* shot = r.Screenshot;
  for (int32_t ty = 0; ty < kThumbH; ++ty) {
    uint32_t* out = s->Row(ty);
    for (int32_t tx = 0; tx < kThumbW; ++tx) {
      uint32_t sum[4] = {};
      for (int32_t dy = 0; dy < 5; ++dy) {
        // Neighbouring blocks share a row; the last block's fifth is the last row again.
        const int32_t y = std::min(4 * ty + dy, 599);
        // Four bytes make a pixel, so 16 x tx steps four source pixels to the right.
        const uint8_t* p = shot + static_cast<size_t>(y) * kScreenshotRowBytes + static_cast<size_t>(16 * tx);
        for (int32_t dx = 0; dx < 16; ++dx) sum[dx & 3] += p[dx];
      }
      // Each channel sums 4 pixels by 5 rows, hence the 20. The largest sum, 20 x 255 = 5100,
      // divides back to 255, so no channel spills into the next byte.
      out[tx] = (sum[0] / 20) | (sum[1] / 20) << 8 | (sum[2] / 20) << 16 | (sum[3] / 20) << 24;
    }
  }
  return thumb;
}
