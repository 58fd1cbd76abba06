#pragma once
// The files that the screens and the story name themselves, the same in both programs
// (each in its own data folder).

inline constexpr const char* kSelectSound = "se075.ogg";  // choosing an item, turning a page
inline constexpr const char* kBackSound = "se076.ogg";    // going back
inline constexpr const char* kTitleMusic = "m02.ogg";     // the title's music
inline constexpr const char* kStartScript = "start.s";    // the first script of a new game
