#pragma once
// The message window's modes in App's table (the message display and the voice start)
// and the frame's end of auto and skip mode.
class App;

void RegisterMessageModes(App& app);
