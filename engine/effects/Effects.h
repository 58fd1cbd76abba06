/*
 * Declares the effects that the table in DrawEffect.cpp points to. One macro supplies the
 * parameter list for declarations and definitions alike, so they stay in step; it must also match
 * EffectFunction in DrawEffect.h, or the table no longer compiles. The parameter names come from
 * the macro too, and the bodies use them without declaring them.
 */
#pragma once
#include <cstdint>

class ImageHandle;

// Every effect of the table, with the common arguments of DrawEffect.
// Not every effect reads every argument (none reads the flag).
#define OSTREL_EFFECT_ARGS                                                                  \
  [[maybe_unused]] ImageHandle *dst, [[maybe_unused]] ImageHandle *src,                     \
      [[maybe_unused]] ImageHandle *src2, [[maybe_unused]] int32_t x,                       \
      [[maybe_unused]] int32_t y, [[maybe_unused]] int32_t sx, [[maybe_unused]] int32_t sy, \
      [[maybe_unused]] int32_t w, [[maybe_unused]] int32_t h, [[maybe_unused]] int32_t level, \
      [[maybe_unused]] uint32_t flag

int EffectEllipseOpen(OSTREL_EFFECT_ARGS);
// The random shift narrows as level rises: at level 192 the draw is taken modulo 64 and 32 is
// subtracted.
int EffectJitterIn(OSTREL_EFFECT_ARGS);
// The shift widens with level until 256 replaces it with a straight copy. Unlike EffectJitterIn it
// does not build the tables.
int EffectJitterOut(OSTREL_EFFECT_ARGS);
// Blocks grow from 1 pixel at level 0 to 33 at level 256; level 128 gives 128 x 32 / 256 + 1 = 17.
int EffectMosaicIn(OSTREL_EFFECT_ARGS);
// Levels 1 to 255 flip the phase stored in src, so two calls are needed to reach both the even and
// the odd rows.
int EffectInterlacedFade(OSTREL_EFFECT_ARGS);
int EffectStripsRight(OSTREL_EFFECT_ARGS);
int EffectStripsLeft(OSTREL_EFFECT_ARGS);
int EffectStripsDown(OSTREL_EFFECT_ARGS);
int EffectStripsUp(OSTREL_EFFECT_ARGS);
int EffectSlitOpenH(OSTREL_EFFECT_ARGS);
int EffectBarsCloseH(OSTREL_EFFECT_ARGS);
int EffectSlitOpenV(OSTREL_EFFECT_ARGS);
int EffectBarsCloseV(OSTREL_EFFECT_ARGS);
int EffectRectOpen(OSTREL_EFFECT_ARGS);
int EffectRectGrow(OSTREL_EFFECT_ARGS);
// Ignores the position and size arguments. Level 0 already shows 2 of every 16 pixels, and level
// 224 shows them all.
int EffectDitherDissolve(OSTREL_EFFECT_ARGS);
int EffectSwirl(OSTREL_EFFECT_ARGS);
int EffectSwirlBlend(OSTREL_EFFECT_ARGS);
int EffectSwirlIn(OSTREL_EFFECT_ARGS);
int EffectShatterOut(OSTREL_EFFECT_ARGS);
int EffectShatterIn(OSTREL_EFFECT_ARGS);
int EffectImplode(OSTREL_EFFECT_ARGS);
int EffectWave(OSTREL_EFFECT_ARGS);
int EffectWave2(OSTREL_EFFECT_ARGS);
int EffectWaveBlend(OSTREL_EFFECT_ARGS);
int EffectWaveBlend2(OSTREL_EFFECT_ARGS);
int EffectRaggedLeft(OSTREL_EFFECT_ARGS);
int EffectRaggedTop(OSTREL_EFFECT_ARGS);
int EffectSmearDown(OSTREL_EFFECT_ARGS);
int EffectSmearRight(OSTREL_EFFECT_ARGS);
int EffectStripsFromCentre(OSTREL_EFFECT_ARGS);
int EffectStripsFromEdges(OSTREL_EFFECT_ARGS);
int EffectRuleBlend(OSTREL_EFFECT_ARGS);
int EffectZoomIn(OSTREL_EFFECT_ARGS);
int EffectZoomInBlend(OSTREL_EFFECT_ARGS);
int EffectZoomOut(OSTREL_EFFECT_ARGS);
int EffectRipple(OSTREL_EFFECT_ARGS);
// Needs src2 as well; without it no row is drawn at levels 1 to 255, yet the phase of src still
// flips.
int EffectInterlacedFade3(OSTREL_EFFECT_ARGS);
// Runs the block sizes of EffectMosaicIn backwards, from 33 down to 1, so level 256 ends on an
// exact copy.
int EffectMosaicOut(OSTREL_EFFECT_ARGS);
int EffectRectFade(OSTREL_EFFECT_ARGS);
int EffectRuleWipe(OSTREL_EFFECT_ARGS);
int EffectRaggedRight(OSTREL_EFFECT_ARGS);
int EffectRaggedBottom(OSTREL_EFFECT_ARGS);
int EffectSoftWipeRight(OSTREL_EFFECT_ARGS);
int EffectSoftWipeLeft(OSTREL_EFFECT_ARGS);
int EffectSoftWipeDown(OSTREL_EFFECT_ARGS);
int EffectSoftWipeUp(OSTREL_EFFECT_ARGS);
int EffectSoftOpenH(OSTREL_EFFECT_ARGS);
int EffectSoftOpenV(OSTREL_EFFECT_ARGS);
int EffectCrossFade(OSTREL_EFFECT_ARGS);
int EffectVWipeDown(OSTREL_EFFECT_ARGS);
int EffectVWipeUp(OSTREL_EFFECT_ARGS);
int EffectGreyBlend(OSTREL_EFFECT_ARGS);
int EffectDiagonal(OSTREL_EFFECT_ARGS);
int EffectDiagonal2(OSTREL_EFFECT_ARGS);
int EffectDiagonalQuad(OSTREL_EFFECT_ARGS);
int EffectDiagonalQuad2(OSTREL_EFFECT_ARGS);
int EffectFlashBandsH(OSTREL_EFFECT_ARGS);
int EffectFlashBandsV(OSTREL_EFFECT_ARGS);
