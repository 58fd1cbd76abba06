#pragma once
// The script's pauses that draw nothing: ModeWait waits StageTime milliseconds, ModeWaitClick
// waits for a click. Skip mode, Ctrl, the effect skip and a click end either at once; the
// click is used up. Each lasts at least three frames and ends in ModeScript.
class App;
class Scenario;

void UpdateWait(Scenario& s);
void UpdateWaitClick(Scenario& s);

void RegisterWaits(App& app);
