/*
 * Draws one whole credits frame from back to front: white, small and medium petals, the strip, the
 * card, then the large petals over everything. Nothing is kept from the frame before, so the order
 * of the calls alone decides what covers what.
 */
#include "second/CreditsFrame.h"

#include "engine/image/ImageHandle.h"
#include "second/CreditStrip.h"
#include "second/RollCell.h"

void DrawCreditsFrame(ImageHandle& target, const CreditsPictures& pictures, const PetalField& petals, uint32_t p,
                      const CreditsCard& card) {
  Surface* back = target.GetSurface();
  if (!back) return;
  back->Fill(0xFFFFFF, nullptr);
  petals.DrawSet(kSmallPetals, target, pictures.Petals[kSmallPetals], PetalBlit::Alpha);
  petals.DrawSet(kMediumPetals, target, pictures.Petals[kMediumPetals], PetalBlit::Alpha);
  // The strip lies over white and petals, with no column of its own; its end scrolls off
  // the top.
  if (p < kCreditStripSteps) {
    const CreditStripPart part = CreditStripAt(static_cast<int32_t>(p));
    back->BltAlpha(pictures.Strip, kCreditStripX, part.Y, &part.Rows, nullptr, nullptr);
  }
  if (card.Index >= 0 && card.Index < kCreditsCardCount && card.Strength > 0) {
    const Rect cell = RollCell(card.Index);
    const Size stretch{card.Width, kRollCellHeight};
    // Strength is capped at 255 so that 255 - g cannot wrap. Multiplying by 0x010101 puts the
    // value into all three colour bytes: 128 gives 0x7F7F7F and 0x808080, which add up to
    // 0xFFFFFF. Half the width is taken off the centre, so the card stretches evenly to both
    // sides.
    const uint32_t g = static_cast<uint32_t>(card.Strength > 255 ? 255 : card.Strength);
    back->BltBlend(pictures.Sheet, kCreditsCardCentreX - card.Width / 2, kCreditsCardY, (255u - g) * 0x010101u,
                   g * 0x010101u, &cell, &stretch, nullptr);
  }
  petals.DrawSet(kLargePetals, target, pictures.Petals[kLargePetals], PetalBlit::Alpha);
}
