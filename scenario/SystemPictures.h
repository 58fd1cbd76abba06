#pragma once
// The interface pictures the story object loads at its start, in the program's system
// folder (SystemPicturePath).

inline constexpr const char* kWindowBasePicture = "window_base.bmp";  // the message window
inline constexpr const char* kNamePlatePicture = "window_base02.bmp";  // the speaker's plate
inline constexpr const char* kClickIconPicture = "sys_iconm.bmp";      // the click-wait icon
inline constexpr const char* kSelectBasePicture = "select_base.bmp";   // the choice bars
inline constexpr const char* kWindowPartsPicture = "win_parts.bmp";    // the window buttons' cells
inline constexpr const char* kGaijiPicture = "gaiji.bmp";              // the special glyphs
