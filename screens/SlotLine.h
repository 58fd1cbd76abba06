#pragma once
// What a slot page shows of each saved game: its line of date and time (and the story
// day, where the program has a sheet of day names), and the small picture of the saved
// screen.
#include <memory>

class ImageHandle;
struct SaveRecord;

// The line of row r (1 to 10) into the picture, in the font's current height: the date
// and time in full-width digits, and the day's cell from the sheet (when there is one
// and the cell lies in it); "--/--/-- --:--" for an empty slot, and also for a date no
// clock gives (a year above 9999, a month, day, hour or minute above 99).
void DrawSlotLine(ImageHandle& image, int row, bool used, const SaveRecord& record, ImageHandle* dayNames);

// The saved screen made small, 200 x 150 with the green key: each byte of a thumbnail
// pixel is the mean of that byte over a block of 4 x 5 screenshot pixels; blocks of
// neighbouring rows share a row, and the last block reaches no further than the
// screenshot's last row.
std::unique_ptr<ImageHandle> MakeThumbnail(const SaveRecord& record);
