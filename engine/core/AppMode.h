/*
 * Numbers the modes as bytes to fit App's AppMode, whose value selects the screen to make, the
 * step to run and the frame's sleep.
 */
#pragma once
#include <cstdint>

// The values of App::AppMode; each names a screen or a story mode.
enum AppModeValue : uint8_t {
  ModeLogo = 0,
  ModeTitle = 1,
  ModeScript = 2,
  ModeMessage = 3,
  ModeTransition = 4,
  ModeScreenEffect = 5,
  ModeBacklog = 6,
  ModeLogReview = 7,
  ModeMenuDialog = 8,
  ModeConfig = 9,
  ModeSave = 10,
  ModeLoad = 11,
  ModeNone = 12,
  ModeOmakeMenu = 13,
  ModeMuseum = 14,
  ModeCgGallery = 15,
  ModeBgmRoom = 16,
  ModeChoice = 17,
  ModeWait = 18,
  ModeDayCaption = 19,
  ModeWarning = 20,
  ModeCaution = 21,
  ModeEndingCaption = 22,
  ModeVoiceStart = 23,
  ModeMovie = 24,
  ModeStaff = 25,
  ModeCredits1 = 26,
  ModeCredits2 = 27,
  ModeCredits3 = 28,
  ModeStartMenu = 29,
  ModePan = 30,
  ModeSprites = 31,
  ModeWaitClick = 32,
  ModeCgSelect = 33,
  ModeSceneReplay = 34,
};

// One past the highest value, 34; the values run from 0 without gaps, so a mode added at the end
// raises this too.
inline constexpr int kModeCount = 35;
