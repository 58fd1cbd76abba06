/*
 * Turns an effect number into a call through a table of function pointers. An entry's position is
 * its number and the trailing comments merely repeat it, so inserting or reordering entries
 * changes what existing numbers draw. DrawEffect checks the number and passes its other arguments
 * on unchanged, which works because all the effects share one signature.
 */
#include "engine/effects/DrawEffect.h"

#include "engine/effects/Effects.h"

// Indices 40 to 59, 69 and 70 share the rule wipe; the mask loaded into RuleImage tells
// them apart.
const std::array<EffectFunction, kEffectCount> DrawEffectTable = {
    EffectEllipseOpen,  // 0
    EffectJitterIn,  // 1
    EffectJitterOut,  // 2
    EffectMosaicIn,  // 3
    EffectInterlacedFade,  // 4
    EffectStripsRight,  // 5
    EffectStripsLeft,  // 6
    EffectStripsDown,  // 7
    EffectStripsUp,  // 8
    EffectSlitOpenH,  // 9
    EffectBarsCloseH,  // 10
    EffectSlitOpenV,  // 11
    EffectBarsCloseV,  // 12
    EffectRectOpen,  // 13
    EffectRectGrow,  // 14
    EffectDitherDissolve,  // 15
    EffectSwirl,  // 16
    EffectSwirlBlend,  // 17
    EffectSwirlIn,  // 18
    EffectShatterOut,  // 19
    EffectShatterIn,  // 20
    EffectImplode,  // 21
    EffectWave,  // 22
    EffectWave2,  // 23
    EffectWaveBlend,  // 24
    EffectWaveBlend2,  // 25
    EffectRaggedLeft,  // 26
    EffectRaggedTop,  // 27
    EffectSmearDown,  // 28
    EffectSmearRight,  // 29
    EffectStripsFromCentre,  // 30
    EffectStripsFromEdges,  // 31
    EffectRuleBlend,  // 32
    EffectZoomIn,  // 33
    EffectZoomInBlend,  // 34
    EffectZoomOut,  // 35
    EffectRipple,  // 36
    EffectInterlacedFade3,  // 37
    EffectMosaicOut,  // 38
    EffectRectFade,  // 39
    EffectRuleWipe,  // 40
    EffectRuleWipe,  // 41
    EffectRuleWipe,  // 42
    EffectRuleWipe,  // 43
    EffectRuleWipe,  // 44
    EffectRuleWipe,  // 45
    EffectRuleWipe,  // 46
    EffectRuleWipe,  // 47
    EffectRuleWipe,  // 48
    EffectRuleWipe,  // 49
    EffectRuleWipe,  // 50
    EffectRuleWipe,  // 51
    EffectRuleWipe,  // 52
    EffectRuleWipe,  // 53
    EffectRuleWipe,  // 54
    EffectRuleWipe,  // 55
    EffectRuleWipe,  // 56
    EffectRuleWipe,  // 57
    EffectRuleWipe,  // 58
    EffectRuleWipe,  // 59
    EffectRaggedRight,  // 60
    EffectRaggedBottom,  // 61
    EffectSoftWipeRight,  // 62
    EffectSoftWipeLeft,  // 63
    EffectSoftWipeDown,  // 64
    EffectSoftWipeUp,  // 65
    EffectSoftOpenH,  // 66
    EffectSoftOpenV,  // 67
    EffectCrossFade,  // 68
    EffectRuleWipe,  // 69
    EffectRuleWipe,  // 70
    EffectVWipeDown,  // 71
    EffectVWipeUp,  // 72
    EffectGreyBlend,  // 73
    EffectDiagonal,  // 74
    EffectDiagonal2,  // 75
    EffectDiagonalQuad,  // 76
    EffectDiagonalQuad2,  // 77
    EffectFlashBandsH,  // 78
    EffectFlashBandsV,  // 79
};

// The result is 0 for a refused number, but an effect may return 0 as well, so it does not tell
// the caller whether anything was drawn.
int DrawEffect(uint32_t index, ImageHandle* dst, ImageHandle* src, ImageHandle* src2, int32_t x,
               int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t level,
               uint32_t flag) {
  // The index is unsigned, so a negative number converted to it becomes huge and is refused too.
  // 79 is the last number accepted, 80 the first refused.
  if (index >= kEffectCount) return 0;
  // Null handles and levels outside 0 to 256 get through to the effect, which has to deal with
  // them itself. A table slot left without an initialiser would be a null pointer called here.
  return DrawEffectTable[index](dst, src, src2, x, y, sx, sy, w, h, level, flag);
}
