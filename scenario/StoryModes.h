#pragma once
// The story wires itself into the application object: its modes into the mode table,
// and what the frame loop and the window procedure ask of the story object into App's
// hooks. Run at window creation, right after App is made, like each screen layer's own
// registration.
class App;

void RegisterStory(App& app);
