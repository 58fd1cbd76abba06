#pragma once
// Measures a tone played at the mix rate: one second of output (44,100 frames) holds a
// whole number of periods of every whole-hertz tone, so the tone, its images and every
// other spur each fall on a bin of their own and no window is needed.
#include <cstdint>
#include <span>
#include <vector>

struct ToneFigures {
  double levelDb = 0;  // the tone against the source's level
  double snrDb = 0;    // the tone against everything else in the output band
  double worstDbc = 0; // the largest other bin against the tone
  double worstHz = 0;
};

// stereo: interleaved output; the left side of frames [from, from + 44100) is measured.
ToneFigures AnalyseTone(std::span<const int16_t> stereo, size_t from, double hz, double sourcePeak);

// One second of a tone at rate, 16-bit, channels interleaved alike: loops seamlessly.
std::vector<int16_t> ToneSecond(uint32_t rate, uint16_t channels, double hz, double peak);
