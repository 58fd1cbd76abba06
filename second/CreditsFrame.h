#pragma once
// One frame of the epilogue's credits, drawn whole: white, the small and medium petals by
// their opacity, the credit strip at its position, the picture turning like a card, and
// the large petals in front. Every frame of the credits redraws the full screen this way.
#include <cstdint>

#include "second/PetalField.h"

class ImageHandle;

struct CreditsPictures {
  ImageHandle* Strip = nullptr;  // the credit strip
  ImageHandle* Sheet = nullptr;  // the sixteen pictures
  PetalSheets Petals{};
};

// The card: picture `index` of the sheet, `width` wide (0 to 320) and blended by
// `strength` (0 to 255); nothing for index 16 or strength 0.
struct CreditsCard {
  int32_t Index = 0;
  int32_t Width = 0;
  int32_t Strength = 0;
};

inline constexpr int32_t kCreditsCardCentreX = 192, kCreditsCardY = 170;
inline constexpr int kCreditsCardCount = 16;

// p: the strip's position, 3080 or more once it has passed.
void DrawCreditsFrame(ImageHandle& target, const CreditsPictures& pictures, const PetalField& petals, uint32_t p,
                      const CreditsCard& card);
