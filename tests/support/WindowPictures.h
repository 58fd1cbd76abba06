#pragma once
// The message window's pictures for tests, each filled with a colour of its own (the
// parts and glyph sheets cell by cell), so one pixel tells which picture and which
// cell was drawn; and the opaque 32-bit pictures they are made of.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace testing_support {

inline constexpr uint32_t kWindowColour = 0x203050;
inline constexpr uint32_t kPlateColour = 0x605040;
// Cell n of the glyph sheet and frame n of the click icon.
inline uint32_t GaijiColour(int n) { return 0x100000u + 0x0101u * uint32_t(n); }
inline uint32_t IconColour(int n) { return 0x300000u + 0x0101u * uint32_t(n); }
// The window buttons' sheet: each cell its button number in blue and its row in green.
inline uint32_t ButtonColour(int button, int row) { return 0x500000u + uint32_t(row) * 0x100u + uint32_t(button); }

// A 32-bit BMP file, every pixel opaque in the colour the function gives for (x, y).
std::vector<uint8_t> OpaquePicture(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& colour);
// The window, name plate, click icon, glyph sheet and button sheet into a system folder.
void WriteWindowPictures(const std::filesystem::path& system);

}  // namespace testing_support
